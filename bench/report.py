#!/usr/bin/env python3
"""Turns the JSON of screens_bench into one table: for each main screen the
time the game takes to build it after a key, its bytes, and the time the
terminal layer takes to make it into a UTF-8 terminal's bytes (with and
without filler for ambiguous characters) and a GBK terminal's.

    report.py SCREENS_JSON
"""

import json
import sys

KINDS = ["utf8", "utf8_ambiguous_wide", "gbk"]


def padded(text, width):
    """The text and blanks up to `width` columns, Chinese characters two wide."""
    columns = sum(1 if ord(c) < 0x80 else 2 for c in text)
    return text + " " * max(0, width - columns)


def micros(benchmark):
    unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[benchmark["time_unit"]]
    return benchmark["real_time"] * unit


def main():
    results = json.load(open(sys.argv[1]))["benchmarks"]
    built = {}
    transcoded = {}
    session = None
    for b in results:
        if b.get("run_type") == "aggregate":
            continue
        name = b["name"]
        if name.startswith("screen/"):
            screen = name[len("screen/"):].removesuffix("/manual_time")
            built[screen] = (micros(b), int(b["bytes"]))
        elif name.startswith("transcode/"):
            screen, kind = name[len("transcode/"):].rsplit("/", 1)
            transcoded[(screen, kind)] = (micros(b), int(b["bytes"]))
        elif name.startswith("session/"):
            session = b

    header = f"{'screen':32} {'build':>9} {'bytes':>6}"
    for kind in KINDS:
        header += f" {kind:>22}"
    print(header)
    print(f"{'':32} {'(us)':>9} {'':>6}" + "".join(f" {'us / bytes':>22}" for _ in KINDS))
    for screen, (time, size) in built.items():
        line = f"{padded(screen, 32)} {time:9.2f} {size:6d}"
        for kind in KINDS:
            t, n = transcoded.get((screen, kind), (float("nan"), 0))
            line += f" {t:14.2f} / {n:5d}"
        print(line)
    if session:
        per_input = session["time/input"] * 1e6
        print(f"\nin-process session of {int(session['inputs'])} inputs: "
              f"{per_input:.2f} us and {session['bytes/input']:.0f} bytes per input "
              f"(the game's own work, before the terminal layer)")


if __name__ == "__main__":
    main()
