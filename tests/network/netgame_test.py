#!/usr/bin/env python3
"""Runs the network example as its two players on loopback, headless, and
checks that each saw where the other walked.

    netgame_test.py NETGAME_PROGRAM FONT_FILE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HOST_END = "(25, 12)"   # the host walks five cells right from (20, 12)
GUEST_END = "(55, 12)"  # the guest five cells left from (60, 12)


def main():
    program, font = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="netgame-")
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    folders = {}
    for role in ("host", "guest"):
        folder = os.path.join(work, role)
        os.makedirs(folder)
        shutil.copy(font, os.path.join(folder, "vt-font.ttf"))
        with open(os.path.join(folder, "vt-config.txt"), "w") as config:
            config.write("headless:true,\nframe_time:5,\n")
        folders[role] = folder

    # Port 0: the system chooses one that is free; the host says which.
    host = subprocess.Popen([program, "host", "0", "--auto", "3000"], cwd=folders["host"], env=env,
                            stdout=subprocess.PIPE, text=True)
    try:
        line = host.stdout.readline()
        found = re.match(r"netgame: hosting on port (\d+)", line)
        if not found:
            return fail("the host did not say its port: %r" % line, folders)
        guest = subprocess.run([program, "join", "127.0.0.1", found.group(1), "--auto", "200"],
                               cwd=folders["guest"], env=env, timeout=120)
        if guest.returncode != 0:
            return fail("the guest ended with %d" % guest.returncode, folders)
        # The guest has gone: the host, playing by itself, stops too.
        if host.wait(timeout=120) != 0:
            return fail("the host ended with %d" % host.returncode, folders)
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()

    host_log, guest_log = (read(os.path.join(folders[r], "vantor.log")) for r in ("host", "guest"))
    expected = [
        (host_log, "Netgame: a guest joined."),
        (host_log, "Netgame: the guest left; last seen at " + GUEST_END + "."),
        (guest_log, "Netgame: the other player was last at " + HOST_END + "."),
        (host_log, "** Game engine stopped **"),
        (guest_log, "** Game engine stopped **"),
    ]
    for log, line in expected:
        if line not in log:
            return fail("missing from a log: %r" % line, folders)
    for log in (host_log, guest_log):
        if "Error" in log or "Warning" in log:
            return fail("a log reports a problem", folders)
    shutil.rmtree(work)
    print("netgame: host and guest each saw where the other walked")
    return 0


def read(path):
    with open(path) as f:
        return f.read()


def fail(why, folders):
    print("FAILED: " + why)
    for role, folder in folders.items():
        log = os.path.join(folder, "vantor.log")
        if os.path.exists(log):
            print("--- %s's vantor.log\n%s" % (role, read(log)))
    return 1


if __name__ == "__main__":
    sys.exit(main())
