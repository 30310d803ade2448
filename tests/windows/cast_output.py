#!/usr/bin/env python3
"""Prints what an asciicast v2 recording shows, its output events joined, with
each CR LF the recording made of a line end turned back into the game's LF;
fails on a line that is not as the format says.

    cast_output.py FILE.cast > OUTPUT
"""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    lines = f.read().split("\n")
header = json.loads(lines[0])
if header.get("version") != 2 or header.get("width") != 119 or header.get("height") != 24:
    sys.exit(f"FAILED: the header {lines[0]!r}")
shown = []
for line in lines[1:]:
    if not line:
        continue
    time, kind, text = json.loads(line)
    if kind != "o" or not isinstance(time, float):
        sys.exit(f"FAILED: the event {line!r}")
    shown.append(text)
sys.stdout.buffer.write("".join(shown).replace("\r\n", "\n").encode("utf-8"))
