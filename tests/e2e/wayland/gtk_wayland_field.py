#!/usr/bin/python3
# A GTK 3 window on the Wayland compositor that writes what it got to FILE
# after every change:
#   gtk_wayland_field.py APP_ID FILE [text|password|keys]
# text: a field that takes its keys through the input method (text-input-v3),
# its preedit text (drawn after the caret) written to FILE.preedit;
# password: the same with the input purpose PASSWORD, its text hidden;
# keys: no text field at all, the characters of the key presses it gets.
# Says "ready" once it has the keyboard focus.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

app_id, path = sys.argv[1], sys.argv[2]
kind = sys.argv[3] if len(sys.argv) > 3 else "text"
GLib.set_prgname(app_id)
keys = []


def save(text, to=path):
    # Whole or not at all: the test reads the file while we write.
    with open(to + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(to + ".tmp", to)


def focused(*_):
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    return False


def key_pressed(_, event):
    code = Gdk.keyval_to_unicode(event.keyval)
    if code:
        keys.append(chr(code))
        save("".join(keys))
    return True


window = Gtk.Window(title=app_id)
window.connect("destroy", Gtk.main_quit)
if kind == "keys":
    window.add(Gtk.Label(label="no text field"))
    window.connect("key-press-event", key_pressed)
    window.connect("focus-in-event", focused)
    save("")
else:
    entry = Gtk.Entry()
    if kind == "password":
        entry.set_input_purpose(Gtk.InputPurpose.PASSWORD)
        entry.set_visibility(False)
    entry.connect("changed", lambda e: save(e.get_text()))
    entry.connect("preedit-changed", lambda e, preedit: save(preedit, path + ".preedit"))
    entry.connect("focus-in-event", focused)
    window.add(entry)
    save("")
window.show_all()
Gtk.main()
