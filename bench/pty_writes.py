#!/usr/bin/env python3
"""Plays a key script to a command in a pseudo-terminal of its own and
prints how many write calls the command made (counted by strace):

    pty_writes.py KEYS COMMAND [ARGS...]

The keys are typed as fast as the terminal takes them, while everything the
command writes is read and thrown away, as a terminal would draw it. The
terminal answers a cursor position request the way most UTF-8 terminals do,
with ambiguous characters one column wide.
"""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import tempfile
import termios

ROWS, COLUMNS = 40, 120
POSITION_REQUEST = b"\x1b[6n"


def main():
    keys = open(sys.argv[1], "rb").read()
    command = sys.argv[2:]
    with tempfile.TemporaryDirectory() as folder:
        counts = os.path.join(folder, "strace.txt")
        traced = ["strace", "--seccomp-bpf", "-f", "-c", "-e", "trace=write", "-o", counts]
        pid, master = pty.fork()
        if pid == 0:
            os.execvp(traced[0], traced + command)
        fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.set_blocking(master, False)
        sent = 0
        tail = b""
        while True:
            wanted = [master] if sent < len(keys) else []
            readable, writable, _ = select.select([master], wanted, [], 10)
            if not readable and not writable:
                sys.exit("pty_writes: the game stopped answering")
            if readable:
                try:
                    chunk = os.read(master, 1 << 16)
                except OSError:  # EIO: the game has gone
                    break
                if not chunk:
                    break
                seen = tail + chunk
                if POSITION_REQUEST in seen:
                    os.write(master, b"\x1b[1;2R")
                tail = seen[-len(POSITION_REQUEST):]
            if writable:
                try:
                    sent += os.write(master, keys[sent:sent + 1024])
                except BlockingIOError:
                    pass
        _, status = os.waitpid(pid, 0)
        os.close(master)
        summary = open(counts).read()
    match = re.search(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?write\s*$", summary, re.M)
    if not match:
        sys.exit("pty_writes: no write calls in strace's summary:\n" + summary)
    print(f"writes={match.group(1)} status={os.waitstatus_to_exitcode(status)}")


if __name__ == "__main__":
    main()
