#!/usr/bin/env python3
"""Peak memory at the title: each command is started with its input held
back; once it waits for the player's key, its high-water resident memory
(VmHWM) is read, then the key is sent:

    peak_memory.py RUNS KEY COMMAND [-- COMMAND]...

One line per command with the largest VmHWM of its runs, in KiB. (A child's
ru_maxrss would count the memory of the process that started it as well.)
"""

import subprocess
import sys
import time

WAITING_SYSCALLS = {0, 7, 23, 270, 271}  # read, poll, select, pselect6, ppoll (x86-64)


def waiting_for_input(pid):
    """Asleep in a read or a poll: a read of a file on the way is never asleep."""
    with open(f"/proc/{pid}/stat") as stat:
        state = stat.read().rsplit(")", 1)[1].split()[0]
    with open(f"/proc/{pid}/syscall") as call:
        first = call.read().split()[0]
    return state == "S" and first.isdigit() and int(first) in WAITING_SYSCALLS


def high_water(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    sys.exit("peak_memory: no VmHWM")


def measure(command, key):
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not waiting_for_input(child.pid):
        if time.monotonic() > deadline:
            sys.exit(f"peak_memory: {command[0]} never waited for a key")
        time.sleep(0.001)
    peak = high_water(child.pid)
    child.communicate(key)
    return peak


def main():
    runs = int(sys.argv[1])
    key = sys.argv[2].encode()
    commands = [[]]
    for word in sys.argv[3:]:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    for command in commands:
        peak = max(measure(command, key) for _ in range(runs))
        print(f"command={command[0]} peak_kb={peak}")


if __name__ == "__main__":
    main()
