#!/bin/sh
# The CPU the real game takes while it sits on its title screen, under a
# virtual X server of its own: the game's share of one core, and the X
# server's, averaged over a stretch after start-up.
#   bench/idle_cpu.sh [GAME [SECONDS]]   (default build/vantor, 10 seconds)
# The game runs in the folder beside it that holds its data (build/run).
set -e
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/vantor}")
seconds=${2:-10}
run_dir=$(dirname "$game")/run
[ -d "$run_dir" ] || run_dir=build/run

# The server picks a free display and writes its number once it is ready.
number_file=/tmp/vt-idle-$$.display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
for i in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.2
done
display=:$(cat "$number_file")
log=/tmp/vt-idle-$$.log
(cd "$run_dir" && DISPLAY=$display VANTOR_LOG=$log ALSOFT_DRIVERS=null exec "$game") >/tmp/vt-idle-$$.out 2>&1 &
game_pid=$!
# The title asks for its music once it is made: from then on the game idles.
for i in $(seq 120); do
  grep -q "start music" "$log" 2>/dev/null && break
  sleep 0.5
done

# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep 2
game_before=$(ticks $game_pid); xvfb_before=$(ticks $xvfb_pid)
sleep "$seconds"
game_after=$(ticks $game_pid); xvfb_after=$(ticks $xvfb_pid)
kill $game_pid; wait $game_pid 2>/dev/null || true
kill $xvfb_pid; wait $xvfb_pid 2>/dev/null || true

hz=$(getconf CLK_TCK)
echo "$game idle on the title for ${seconds} s:"
echo "  game  $(( (game_after - game_before) * 100 / (hz * seconds) ))% of a core"
echo "  X     $(( (xvfb_after - xvfb_before) * 100 / (hz * seconds) ))% of a core"
