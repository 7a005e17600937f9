#!/usr/bin/python3
# Saves a screenshot of GNOME Shell's screen to PATH (a PNG file):
#   shell_screenshot.py PATH
# GNOME Shell takes screenshots only for the screenshot tools it knows, by
# the bus names they own: on the test's own session bus this one owns one.
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
try:
    (owned,) = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                             GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, Gio.DBusCallFlags.NONE, 10000,
                             None).unpack()
    if owned != 1:
        print("another program owns org.gnome.Screenshot")
        sys.exit(1)
    saved, path = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                                "Screenshot", GLib.Variant("(bbs)", (False, False, sys.argv[1])), None,
                                Gio.DBusCallFlags.NONE, 30000, None).unpack()
except GLib.Error as e:
    print(e.message)
    sys.exit(1)
if not saved:
    print("GNOME Shell saved no screenshot")
    sys.exit(1)
print(path)
