#!/bin/sh
# Starts an engine program under plain xvfb-run (a server that resets when
# its last client leaves) again and again: every start must open its window,
# run its frames and stop cleanly.
#   plain_xvfb_starts.sh PROGRAM [STARTS]
program=$1
starts=${2:-20}
cd "$(dirname "$program")" || exit 1
failed=0
i=0
while [ "$i" -lt "$starts" ]; do
  i=$((i + 1))
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" 5 >/dev/null 2>"start-$i.err"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "start $i of $starts: exit status $status"
    cat "start-$i.err"
    failed=$((failed + 1))
  fi
  rm -f "start-$i.err"
done
echo "$failed of $starts starts failed"
[ "$failed" -eq 0 ]
