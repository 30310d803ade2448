#!/usr/bin/env python3
"""duqitan.exe in wine's console over a pseudo-terminal, played as a player
would: keys, an arrow key, a typed Chinese name with a Backspace, then Ctrl-C,
which must save the hero exactly as '0' does and end with the status of a
console program ended by Ctrl-C. Then once more with the output going to a
file: the typed name is echoed on the console it is typed on, not into the file.
The first session is recorded (--record): every line of the recording is JSON,
and the typed name shows in it as asterisks only. Last, a log that cannot be
opened is named on the console as it was typed.

    console_session.py WINE EXE SAVE_PATH
"""
import os
import pty
import re
import select
import struct
import sys
import tempfile
import time
import fcntl
import json
import termios

wine, exe, save = sys.argv[1:4]


def start(rows=40, columns=130, output=None, arguments=()):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["LANG"] = os.environ["LC_ALL"] = "C.UTF-8"
        if output:
            os.dup2(os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC), 1)
        os.execv(wine, [wine, exe, *arguments])
    # By default a window large enough for every screen.
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    return pid, fd


seen = b""


def wait_for(fd, text, timeout=20.0):
    """Reads the screen's bytes until `text` shows (in what came since the last key)."""
    global seen
    deadline = time.time() + timeout
    want = text.encode()
    # The console hides the cursor around what it draws: only the text counts.
    while want not in re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", seen):
        left = deadline - time.time()
        if left <= 0:
            sys.exit(f"FAILED: no {text!r} on the screen; the last bytes: {seen[-400:]!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                sys.exit(f"FAILED: the game ended before {text!r}")
            seen += chunk


def press(fd, keys, then):
    global seen
    seen = b""
    os.write(fd, keys.encode() if isinstance(keys, str) else keys)
    wait_for(fd, then)


if os.path.exists(save):
    os.remove(save)
cast = tempfile.mkstemp(suffix=".cast")[1]
pid, fd = start(arguments=("--record", cast))
wait_for(fd, "您的选择")
press(fd, "1", "按下任意键以继续")
press(fd, "x", "孙悟空")
press(fd, "d", "猪八戒")
press(fd, "a", "孙悟空")
press(fd, " ", "你现在所处在")
# The right arrow is the lead code and 'M': the map style changes.
press(fd, "\x1b[C", "盘丝洞--玄音洞")
press(fd, "1", "1.技能")
press(fd, "2", "1.穿戴装备")
press(fd, "1", "请输入你想穿戴的装备名字")
press(fd, "草木剑X", "草木剑X")
# Backspace blanks the X at its column (the line knows the window's width).
press(fd, "\x7f", " ")
press(fd, "\r", "穿戴成功")
press(fd, "x", "1.技能")
# Ctrl-C: the hero is saved and the console given back.
seen = b""
os.write(fd, b"\x03")
wait_for(fd, "游戏已存档")
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
if code != 0xC000013A & 0xFF:
    sys.exit(f"FAILED: the status after Ctrl-C was {code}, not that of STATUS_CONTROL_C_EXIT")
with open(save, "rb") as f:
    lines = f.read().split(b"\n")
if lines[0] != "孙悟空".encode("gbk") or "草木剑".encode("gbk") not in lines:
    sys.exit(f"FAILED: the save after Ctrl-C does not hold the hero and the sword: {lines[:3]}")
with open(cast, "rb") as f:
    recorded = f.read()
os.remove(cast)
if not recorded.endswith(b"\n"):
    sys.exit("FAILED: the recording's last line is cut short")
events = [json.loads(line) for line in recorded.decode("utf-8").split("\n")[:-1]]
header, shown = events[0], "".join(text for _, kind, text in events[1:] if kind == "o")
if (header.get("version"), header.get("width"), header.get("height")) != (2, 119, 24):
    sys.exit(f"FAILED: the recording's header {header!r}")
if "草木剑X" in shown or "请输入你想穿戴的装备名字：\r\n＊＊＊*" not in shown:
    sys.exit("FAILED: the typed name is not masked in the recording")
if "游戏已存档" not in shown:
    sys.exit("FAILED: the recording does not end with the game's last words")

# A window too small: the notice, and a key pressed under it is dropped. '3'
# would quit from the title; the game must still be running, and Ctrl-C ends it.
pid, fd = start(24, 80)
wait_for(fd, "请放大窗口")
seen = b""
os.write(fd, b"3")
deadline = time.time() + 2
while time.time() < deadline:
    ready, _, _ = select.select([fd], [], [], deadline - time.time())
    if ready:
        try:
            seen += os.read(fd, 65536)
        except OSError:
            break
if os.waitpid(pid, os.WNOHANG)[0] != 0 or "您已成功退出游戏".encode() in seen:
    sys.exit("FAILED: a key pressed under the size notice was acted on")
os.write(fd, b"\x03")
os.waitpid(pid, 0)
print("ok: the console over a pseudo-terminal: keys, an arrow, a typed name, Ctrl-C saving,"
      " no key acted on under the size notice; recorded with the name masked")

# Keys from the console, the screens into a file.
output = tempfile.mkstemp(suffix=".screens")[1]
pid, fd = start(output=output)


def wait_in_file(text, timeout=20.0):
    deadline = time.time() + timeout
    while True:
        with open(output, "rb") as f:
            if text.encode() in f.read():
                return
        if time.time() > deadline:
            sys.exit(f"FAILED: no {text!r} in the screens' file")
        time.sleep(0.1)


def type_into_file(keys, then):
    os.write(fd, keys.encode())
    wait_in_file(then)


wait_in_file("您的选择")
for keys, then in [("1", "按下任意键以继续"), ("x", "孙悟空"), (" ", "你现在所处在"),
                   ("1", "1.技能"), ("2", "1.穿戴装备"), ("1", "请输入你想穿戴的装备名字")]:
    type_into_file(keys, then)
seen = b""
os.write(fd, "草木剑X".encode())
wait_for(fd, "草木剑X")
press(fd, "\x7f", "\b")
os.write(fd, b"\r")
wait_in_file("穿戴成功")
os.write(fd, b"\x03")
deadline = time.time() + 20
while os.waitpid(pid, os.WNOHANG) == (0, 0):
    if time.time() > deadline:
        sys.exit("FAILED: the game with the screens in a file did not end at Ctrl-C")
    time.sleep(0.1)
with open(output, "rb") as f:
    screens = f.read()
if "草木剑X".encode() in screens:
    sys.exit("FAILED: the typed name's echo went into the screens' file")
os.remove(output)
print("ok: with the screens in a file, the typed name is echoed on the console")

# A log that cannot be opened is named whole on the console, though the name
# lies outside the ANSI code page (1252 in wine's C locale).
missing = "/no-such-folder/战斗.log"
pid, fd = start(arguments=("--log", missing))
wait_for(fd, "cannot open the log file")
wait_for(fd, missing)
_, status = os.waitpid(pid, 0)
if os.waitstatus_to_exitcode(status) != 2:
    sys.exit(f"FAILED: a log that cannot be opened ended with {os.waitstatus_to_exitcode(status)}")
print("ok: a log that cannot be opened is named whole on the console")
