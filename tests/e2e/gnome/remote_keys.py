#!/usr/bin/python3
# Presses keys as a remote desktop client of GNOME's compositor does: a
# session of org.gnome.Mutter.RemoteDesktop whose keyboard is fed the evdev
# codes of a US keyboard's keys. Reads one script a line from standard input
# and answers "ok" when it is played, "error: ..." when it cannot be:
#   +KEY press, -KEY release, tap:KEY both, type:WORD a tap for each letter,
#   wait:MS a pause; KEY is a letter, space, Escape, Shift_L or Shift_R.
# Says "ready" once the session is started.
import string
import sys
import time

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
# evdev codes by key position: the letter rows, then the keys named.
CODES = {c: code for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44))
         for code, c in enumerate(row, first)}
CODES.update({"space": 57, "Escape": 1, "Shift_L": 42, "Shift_R": 54})


def steps(script):
    # (code, pressed) pairs and pauses (ms), or ValueError for what is no step.
    for word in script.split():
        kind, _, arg = word.partition(":")
        if word[0] in "+-" and word[1:] in CODES:
            yield CODES[word[1:]], word[0] == "+"
        elif kind == "tap" and arg in CODES:
            yield CODES[arg], True
            yield CODES[arg], False
        elif kind == "type" and arg and all(c in string.ascii_lowercase for c in arg):
            for c in arg:
                yield CODES[c], True
                yield CODES[c], False
        elif kind == "wait" and arg.isdigit():
            yield int(arg)
        else:
            raise ValueError("no such step: " + word)


def proxy(bus, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None, BUS_NAME, path,
                                  interface, None)


def call(target, method, args=None):
    return target.call_sync(method, args, Gio.DBusCallFlags.NONE, 10000, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        desk = proxy(bus, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME)
        (path,) = call(desk, "CreateSession").unpack()
        session = proxy(bus, path, BUS_NAME + ".Session")
        call(session, "Start")
    except GLib.Error as e:
        print("error: " + e.message, flush=True)
        return 1
    print("ready", flush=True)
    for line in sys.stdin:
        try:
            for step in list(steps(line)):
                if isinstance(step, int):
                    time.sleep(step / 1000)
                else:
                    call(session, "NotifyKeyboardKeycode", GLib.Variant("(ub)", step))
        except (ValueError, GLib.Error) as e:
            print("error: " + str(e), flush=True)
            continue
        print("ok", flush=True)
    return 0


sys.exit(main())
