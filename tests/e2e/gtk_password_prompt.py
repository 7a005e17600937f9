#!/usr/bin/python3
# A password prompt as desktops show them (GTK): a hidden-text field that
# takes the keyboard for itself once shown, as screen lockers and
# authentication agents do.
#   gtk_password_prompt.py TITLE OUTFILE [--no-grab]
# OUTFILE is made (empty) once the prompt holds the keyboard (is shown, with
# --no-grab); then every change of the field's text rewrites it whole.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

title, out = sys.argv[1], sys.argv[2]
grab = "--no-grab" not in sys.argv[3:]


def write(text):
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


window = Gtk.Window(title=title)
window.move(300, 200)
entry = Gtk.Entry()
entry.set_visibility(False)
entry.connect("changed", lambda e: write(e.get_text()))
window.add(entry)
window.connect("destroy", Gtk.main_quit)


def take_keyboard():
    if not grab:
        write("")
        return False
    seat = Gdk.Display.get_default().get_default_seat()
    status = seat.grab(window.get_window(), Gdk.SeatCapabilities.KEYBOARD, False, None, None, None)
    if status != Gdk.GrabStatus.SUCCESS:
        return True  # try again: the window may not be viewable yet
    write("")
    return False


window.show_all()
entry.grab_focus()
GLib.timeout_add(50, take_keyboard)
Gtk.main()
