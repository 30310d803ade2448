#!/usr/bin/env python3
"""duqitan.exe in wine's console over a pseudo-terminal, played as a player
would: keys, an arrow key, a typed Chinese name with a Backspace, then Ctrl-C,
which must save the hero exactly as '0' does and end with the status of a
console program ended by Ctrl-C.

    console_session.py WINE EXE SAVE_PATH
"""
import os
import pty
import re
import select
import struct
import sys
import time
import fcntl
import termios

wine, exe, save = sys.argv[1:4]


def start(rows=40, columns=130):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["LANG"] = os.environ["LC_ALL"] = "C.UTF-8"
        os.execv(wine, [wine, exe])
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
pid, fd = start()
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
press(fd, "\x7f", "\b")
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
      " no key acted on under the size notice")
