#!/usr/bin/env python3
"""Key-to-screen latency in a pseudo-terminal, the game against the least a
program can do:

    pty_latency.py KEYS GAME ANSWER_KEYS [KEY_PRESSES [RUNS]]

GAME is the game with fixed-seed dice (session_replay), so that the same keys
bring the same screens every time. A first run records, for each of the first
KEY_PRESSES keys, the bytes the game writes in answer: a key's answer is
complete when the game has read the key and waits for the next one, with
nothing left unread on the terminal. ANSWER_KEYS then gets those screens
prepared beforehand and answers each key with the next one.

Timed runs of the two take turns. Each key is written, and the time runs until
every byte of its screen has been read back; the figure is the median over all
keys that bring a screen. Everything a game run reads is checked against the
recording.
"""

import os
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import time
import fcntl
import termios
import tty

ROWS, COLUMNS = 40, 120
POSITION_REQUEST = b"\x1b[6n"
POSITION_ANSWER = b"\x1b[1;2R"  # ambiguous characters one column wide, as most terminals
WAITING_SYSCALLS = {0, 7, 23, 270, 271}  # read, poll, select, pselect6, ppoll (x86-64)


def spawn(command):
    pid, master = pty.fork()
    if pid == 0:
        tty.setraw(0)
        os.execvp(command[0], command)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    return pid, master


def stop(pid, master):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(master)


def reads_so_far(pid):
    with open(f"/proc/{pid}/io") as io:
        for line in io:
            if line.startswith("syscr:"):
                return int(line.split()[1])
    return 0


def waiting(pid):
    with open(f"/proc/{pid}/syscall") as call:
        first = call.read().split()[0]
    return first.isdigit() and int(first) in WAITING_SYSCALLS


def drain(master, into, answer_probe):
    while select.select([master], [], [], 0)[0]:
        try:
            chunk = os.read(master, 1 << 16)
        except OSError:
            return False
        if not chunk:
            return False
        into += chunk
        if answer_probe and POSITION_REQUEST in into[-len(chunk) - 4:]:
            os.write(master, POSITION_ANSWER)
    return True


def settle(pid, master, into, reads_before, answer_probe):
    """Reads until the program has made a read beyond `reads_before` and
    waits for input again with nothing left unread."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        alive = drain(master, into, answer_probe)
        if not alive:
            return False
        try:
            if reads_so_far(pid) > reads_before and waiting(pid):
                if not drain(master, into, answer_probe):
                    return False
                if not select.select([master], [], [], 0.0005)[0] and waiting(pid):
                    return True
        except FileNotFoundError:
            return False
        time.sleep(0.0002)
    sys.exit("pty_latency: the game stopped answering")


def record(game, keys):
    pid, master = spawn(game)
    first = bytearray()
    settle(pid, master, first, 0, True)  # the probe's answer is the first read
    answers = []
    for key in keys:
        before = reads_so_far(pid)
        answer = bytearray()
        os.write(master, bytes([key]))
        alive = settle(pid, master, answer, before, False)
        answers.append(bytes(answer))
        if not alive:
            break
    stop(pid, master)
    return bytes(first), answers


def read_exactly(master, count, into, answer_probe):
    while len(into) < count:
        if not select.select([master], [], [], 10)[0]:
            sys.exit("pty_latency: a screen did not come")
        chunk = os.read(master, 1 << 16)
        if not chunk:
            sys.exit("pty_latency: the program ended early")
        into += chunk
        if answer_probe and POSITION_REQUEST in into:
            os.write(master, POSITION_ANSWER)
            answer_probe = False


def timed(command, first, keys, answers, is_game):
    pid, master = spawn(command)
    seen = bytearray()
    read_exactly(master, len(first), seen, is_game)
    times = []
    for key, answer in zip(keys, answers):
        got = bytearray()
        start = time.perf_counter_ns()
        os.write(master, bytes([key]))
        if answer:
            read_exactly(master, len(answer), got, False)
            times.append(time.perf_counter_ns() - start)
            if is_game and got != answer:
                sys.exit("pty_latency: the game's screen differs from the recorded one")
    stop(pid, master)
    return times


def main():
    keys = open(sys.argv[1], "rb").read()
    game = [sys.argv[2]]
    presses = int(sys.argv[4]) if len(sys.argv) > 4 else 2000
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    keys = keys[:presses]
    first, answers = record(game, keys)
    keys = keys[:len(answers)]
    with tempfile.NamedTemporaryFile(suffix=".screens") as screens:
        for screen in [first] + answers:
            screens.write(struct.pack("<I", len(screen)) + screen)
        screens.flush()
        baseline = [sys.argv[3], screens.name]
        game_times, baseline_times = [], []
        for _ in range(runs):
            game_times += timed(game, first, keys, answers, True)
            baseline_times += timed(baseline, first, keys, answers, False)
    game_us = statistics.median(game_times) / 1000
    baseline_us = statistics.median(baseline_times) / 1000
    screens_count = sum(1 for a in answers if a)
    print(f"keys={len(keys)} screens={screens_count} runs={runs} "
          f"game_median_us={game_us:.1f} minimal_median_us={baseline_us:.1f}")


if __name__ == "__main__":
    main()
