#!/usr/bin/env python3
"""Makes script_tables.inc, the game's Traditional characters, from OpenCC.

    python3 src/text/script_tables.py [OUTPUT]     (OUTPUT: src/text/script_tables.inc)

Needs OpenCC's command-line tools (Debian's opencc: opencc, opencc_dict) and
its dictionaries. Each table is one dictionary that the game's converter
(script.cpp) matches longest-first from left to right, as OpenCC does; every
value is what OpenCC itself (opencc -c s2tw.json, s2hk.json, tw2s.json,
hk2s.json) makes of the key alone, with the game's reviewed exceptions
(script_exceptions.h) in place of OpenCC's own for those words.

What the tables hold, of OpenCC's dictionaries:
- to Taiwan's and Hong Kong's characters: every character of STCharacters and
  of the variants that GBK holds (what a GBK terminal or a save can show at
  all), and every word of STPhrases that stands in the game's texts or can
  stand where two of its texts meet (the end of one and the start of another:
  a name and the sentence around it);
- back to Simplified (for what the player types): every character and word of
  TSCharacters, TSPhrases and the variants whose characters are the game's, in
  either script.
The game's texts are every file under src/ but the tests and this table, and
the page's own under web/.
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUTPUT = os.path.join(HERE, "script_tables.inc")
DICTIONARIES = "/usr/share/opencc"


def game_texts():
    texts = []
    for top, suffixes in (("src", (".cpp", ".h")), ("web", (".js", ".html", ".in", ".webmanifest"))):
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs[:] = sorted(d for d in dirs if d != "node_modules")
            for name in sorted(files):
                if not name.endswith(suffixes) or name.endswith("_test.cpp"):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    texts.append(f.read())
    return "\n".join(texts)


def exceptions():
    with open(os.path.join(HERE, "script_exceptions.h"), encoding="utf-8") as f:
        source = f.read()
    pairs = re.findall(r'\.simplified = "([^"]*)",\s*\.traditional = "([^"]*)"', source)
    if not pairs:
        sys.exit("script_tables.py: no exceptions found in script_exceptions.h")
    return dict(pairs)


def dictionary(work, name):
    text = os.path.join(work, name + ".txt")
    subprocess.run(["opencc_dict", "-i", os.path.join(DICTIONARIES, name + ".ocd2"), "-o", text,
                    "-f", "ocd2", "-t", "text"], check=True, stdout=subprocess.DEVNULL)
    entries = {}
    with open(text, encoding="utf-8") as f:
        for line in f:
            key, values = line.rstrip("\n").split("\t")
            entries[key] = values.split(" ")
    return entries


def opencc(work, config, keys):
    """What OpenCC makes of each key alone."""
    source = os.path.join(work, "keys.txt")
    target = os.path.join(work, "converted.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write("".join(key + "\n" for key in keys))
    subprocess.run(["opencc", "-c", config, "-i", source, "-o", target], check=True)
    with open(target, encoding="utf-8") as f:
        converted = f.read().split("\n")[: len(keys)]
    return dict(zip(keys, converted))


def in_gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def meeting_words(words, texts):
    """The words that stand in the texts, or across the end of one of its runs
    and the start of another."""
    letters = set("".join(words))
    runs = set(re.findall("[" + re.escape("".join(sorted(letters))) + "]+", texts))
    ends = {run[-i:] for run in runs for i in range(1, len(run) + 1)}
    starts = {run[:i] for run in runs for i in range(1, len(run) + 1)}
    chosen = set()
    for word in words:
        if word in texts or any(word[:i] in ends and word[i:] in starts
                                for i in range(1, len(word))):
            chosen.add(word)
    return chosen


def ordered(table):
    # Grouped by the first character, in code order; in a group the longest
    # key first, so that the first that matches is the longest.
    return sorted(table.items(), key=lambda kv: (ord(kv[0][0]), -len(kv[0]), kv[0]))


def check_columns(name, table):
    for key, value in table.items():
        if len(key) != len(value) or not all(ord(c) >= 0x80 for c in key + value):
            sys.exit(f"script_tables.py: {name}: {key} -> {value} would change the columns")
        if not 0x4E00 <= ord(key[0]) <= 0x9FFF:
            sys.exit(f"script_tables.py: {name}: {key} starts outside U+4E00..U+9FFF, "
                     "where the converter looks")


def emit(out, name, tables, comment):
    # One text of every key and its values after it, and an entry per key:
    # where it starts and how long it and each value are, in bytes. No
    # pointers, so nothing is to be relocated when the game starts.
    keys = ordered(tables[0])
    text = []
    entries = []
    at = 0
    for key, _ in keys:
        values = [table[key] for table in tables]
        lengths = [len(piece.encode()) for piece in [key] + values]
        entries.append("{%d, %d, {%s}}" % (at, lengths[0], ", ".join(str(n) for n in lengths[1:])))
        text.append(key + "".join(values))
        at += sum(lengths)
    out.append(f"// {comment}")
    out.append(f"constexpr char {name}Text[] =")
    for i in range(0, len(text), 16):
        out.append('    "' + "".join(text[i:i + 16]) + '"')
    out[-1] += ";"
    out.append(f"constexpr ScriptEntry {name}[] = {{")
    for i in range(0, len(entries), 8):
        out.append("    " + ", ".join(entries[i:i + 8]) + ",")
    out.append("};")
    out.append("")


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else OUTPUT
    texts = game_texts()
    fixed = exceptions()
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "opencc"],
                             capture_output=True, text=True).stdout.strip() or "unknown"
    with tempfile.TemporaryDirectory() as work:
        d = {name: dictionary(work, name) for name in (
            "STCharacters", "STPhrases", "TWVariants", "HKVariants", "TSCharacters", "TSPhrases",
            "TWVariantsRev", "TWVariantsRevPhrases", "HKVariantsRev", "HKVariantsRevPhrases")}

        characters = sorted(c for c in set(d["STCharacters"]) | set(d["TWVariants"]) |
                            set(d["HKVariants"]) if in_gbk(c))
        words = sorted(meeting_words(d["STPhrases"], texts) | set(fixed))
        forward = {}
        for region, config in (("Taiwan", "s2tw.json"), ("HongKong", "s2hk.json")):
            values = opencc(work, config, characters + words)
            table = {c: values[c] for c in characters}
            table.update({w: fixed.get(w, values[w]) for w in words})
            check_columns(config, table)
            forward[region] = table
        # A character that neither place changes needs no entry.
        for c in characters:
            if all(forward[region][c] == c for region in forward):
                for region in forward:
                    del forward[region][c]

        # The game's characters in either script: what a player may type.
        shown = set(texts)
        for config in ("s2tw.json", "s2hk.json"):
            shown |= set("".join(opencc(work, config, texts.split("\n")).values()))
        backward = {}
        for region, config in (("Taiwan", "tw2s.json"), ("HongKong", "hk2s.json")):
            prefix = "TW" if region == "Taiwan" else "HK"
            keys = set(d["TSCharacters"]) | set(d[prefix + "VariantsRev"])
            keys |= set(d["TSPhrases"]) | set(d[prefix + "VariantsRevPhrases"])
            keys = sorted(k for k in keys if all(c in shown for c in k))
            values = opencc(work, config, keys)
            table = {k: values[k] for k in keys if len(k) > 1 or values[k] != k}
            check_columns(config, table)
            backward[region] = table

    out = [
        "// Made by src/text/script_tables.py from the dictionaries of OpenCC " + version + ";",
        "// make it again (python3 src/text/script_tables.py) rather than edit it.",
        "",
    ]
    if set(forward["Taiwan"]) != set(forward["HongKong"]):
        sys.exit("script_tables.py: s2tw and s2hk would need keys of their own")
    emit(out, "kToTraditional", [forward["Taiwan"], forward["HongKong"]],
         "s2tw and s2hk: each key, its Taiwan form, its Hong Kong form")
    emit(out, "kFromTaiwan", [backward["Taiwan"]], "tw2s: each key and its Simplified form")
    emit(out, "kFromHongKong", [backward["HongKong"]], "hk2s: each key and its Simplified form")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
