#!/usr/bin/env python3
"""Reads wine's relay trace (WINEDEBUG=+relay) of a run that saved the game and
checks that each save reached the disk in the order that keeps the old save
whole: the temporary file beside the save is written, flushed to the disk
(FlushFileBuffers) after its last write and before it is closed, and only then
moved over the save, replacing it, with write-through (MoveFileExW with
MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). The save it replaced,
sound in this run, becomes vey.dat.bak: before the move a copy of it, written
and flushed the same way, is moved onto .vey.dat.previous, and that file is
moved onto vey.dat.bak the same way only after the new save is in its place.

    save_calls.py TRACE
"""
import re
import sys

CALL = re.compile(r"^([0-9a-f]+):Call [\w.-]+\.(\w+)\((.*)\) ret=[0-9a-f]+$")
RET = re.compile(r"^([0-9a-f]+):Ret  [\w.-]+\.(\w+)\(\) retval=([0-9a-f]+) ret=[0-9a-f]+$")
TEMPORARY = re.compile(r'L"([^"]*\\\\\.vey\.dat\.[0-9]+)"')
ONTO_SAVE = re.compile(r'L"[^"]*\\\\vey\.dat"')
ONTO_BACKUP = re.compile(r'L"[^"]*\\\\vey\.dat\.bak"')
PREVIOUS = re.compile(r'L"[^"]*\\\\\.vey\.dat\.previous"')
REPLACE_EXISTING, WRITE_THROUGH = 0x1, 0x8
INVALID_HANDLE = 0xFFFFFFFF


def number(text):
    # Relay prints every argument as 64 bits, some with stray high bits.
    return int(text, 16) & 0xFFFFFFFF


def calls(trace):
    """The calls that matter, in order: (thread, name, arguments, result)."""
    found = []
    waiting = {}  # (thread, name) -> index in found, for the result
    for line in trace:
        line = line.rstrip("\n")
        if m := CALL.match(line):
            thread, name, arguments = m.groups()
            if name in ("CreateFileW", "WriteFile", "FlushFileBuffers", "CloseHandle", "MoveFileExW"):
                waiting.setdefault((thread, name), len(found))
                found.append([thread, name, arguments, None])
        elif m := RET.match(line):
            thread, name, result = m.groups()
            if (thread, name) in waiting:
                found[waiting.pop((thread, name))][3] = number(result)
    return found


def moved(found, onto):
    return [i for i, c in enumerate(found)
            if c[1] == "MoveFileExW" and TEMPORARY.search(c[2]) and onto.search(c[2])]


def flags_of(arguments):
    return number(arguments.rsplit(",", 1)[1])


def check_backups(found, moves):
    backups = [i for i, c in enumerate(found)
               if c[1] == "MoveFileExW" and PREVIOUS.search(c[2].split(",")[0])
               and ONTO_BACKUP.search(c[2])]
    if not backups:
        return ["the save that was replaced was not kept as vey.dat.bak"]
    copies = moved(found, PREVIOUS)
    faults = check_written(found, copies)
    for backup in backups:
        thread, _, arguments, _ = found[backup]
        if flags_of(arguments) & (REPLACE_EXISTING | WRITE_THROUGH) != REPLACE_EXISTING | WRITE_THROUGH:
            faults.append(f"the copy moved onto the backup with flags {flags_of(arguments):#x}")
        saved = [m for m in moves if m < backup and found[m][0] == thread and found[m][3]]
        if not saved:
            faults.append("the copy made the backup before the new save was in its place")
            continue
        if not any(c < saved[-1] and found[c][0] == thread and found[c][3] for c in copies):
            faults.append("the old save was not copied before the new one took its place")
    return faults


def check(found):
    moves = moved(found, ONTO_SAVE)
    if not moves:
        return ["no save was moved into place (no MoveFileExW of a temporary file)"]
    return check_backups(found, moves) + check_written(found, moves)


def check_written(found, moves):
    """Each file moved: made, written, flushed after its last write and closed first."""
    faults = []
    for move in moves:
        thread, _, arguments, _ = found[move]
        temporary = TEMPORARY.search(arguments).group(1)
        shown = temporary.replace("\\\\", "\\")
        flags = flags_of(arguments)
        if flags & (REPLACE_EXISTING | WRITE_THROUGH) != REPLACE_EXISTING | WRITE_THROUGH:
            faults.append(f"{shown} moved with flags {flags:#x}, not replacing with write-through")
        made = [i for i in range(move) if found[i][0] == thread and found[i][1] == "CreateFileW"
                and f'L"{temporary}"' in found[i][2] and found[i][3] != INVALID_HANDLE]
        if not made:
            faults.append(f"{shown} moved but never made")
            continue
        handle = found[made[-1]][3]
        on = [(i, c[1], c[3]) for i, c in enumerate(found[made[-1] + 1:move], made[-1] + 1)
              if c[0] == thread and c[1] in ("WriteFile", "FlushFileBuffers", "CloseHandle")
              and number(c[2].split(",")[0]) == handle]
        # The handle's own calls end at its close: a handle of the same value after it is another file's.
        closing = next((k for k, (_, name, _) in enumerate(on) if name == "CloseHandle"), len(on) - 1)
        on = on[:closing + 1]
        order = [name for _, name, _ in on]
        writes = [i for i, name in enumerate(order) if name == "WriteFile"]
        flushes = [i for i, name in enumerate(order) if name == "FlushFileBuffers" and on[i][2]]
        closes = [i for i, name in enumerate(order) if name == "CloseHandle"]
        if not writes:
            faults.append(f"{shown} moved without a write")
        elif not closes:
            faults.append(f"{shown} moved while still open")
        elif not any(writes[-1] < f < closes[0] for f in flushes):
            faults.append(f"{shown} not flushed to the disk between its last write and its "
                          f"close: {' '.join(order)}")
    return faults


with open(sys.argv[1], encoding="utf-8", errors="replace") as trace:
    faults = check(calls(trace))
for fault in faults:
    print(f"FAILED: {fault}")
sys.exit(1 if faults else 0)
