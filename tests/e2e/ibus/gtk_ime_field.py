#!/usr/bin/python3
# A GTK text field that takes its keys through the input method and writes
# its whole text to FILE after every change:
#   gtk_ime_field.py TITLE FILE
# With FILE "-" it says "typed TEXT" on its output instead, at once (a
# single-line entry's text holds no line break), for a reader that must see
# the change when the field has it. Says "shown" once its window is on
# screen, "ready" once it has the focus.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

title, path = sys.argv[1], sys.argv[2]


def save(entry):
    if path == "-":
        print("typed " + entry.get_text(), flush=True)
        return
    # Whole or not at all: the test reads the file while we write.
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(entry.get_text())
    os.replace(path + ".tmp", path)


def focused():
    print("ready", flush=True)
    return False


def focus_in(*_):
    GLib.idle_add(focused)
    # The entry's own handler runs too: it focuses the input method.
    return False


window = Gtk.Window(title=title)
window.move(200, 150)
entry = Gtk.Entry()
entry.connect("changed", save)
window.connect("map-event", lambda *_: print("shown", flush=True))
entry.connect("focus-in-event", focus_in)
window.add(entry)
window.connect("destroy", Gtk.main_quit)
save(entry)
window.show_all()
entry.grab_focus()
Gtk.main()
