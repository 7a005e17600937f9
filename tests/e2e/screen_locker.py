#!/usr/bin/python3
# A desktop's screen lock as it is published on the session bus: owns
# org.freedesktop.ScreenSaver, answers GetActive and sends ActiveChanged.
# Reads "lock" or "unlock" lines on its standard input and prints the new
# state once sent; prints "ready" once it owns the name.
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.ScreenSaver"
PATH = "/org/freedesktop/ScreenSaver"
XML = """<node><interface name="org.freedesktop.ScreenSaver">
  <method name="GetActive"><arg type="b" direction="out"/></method>
  <signal name="ActiveChanged"><arg type="b"/></signal>
</interface></node>"""

active = False
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def on_call(connection, sender, path, interface, method, params, invocation):
    invocation.return_value(GLib.Variant("(b)", (active,)))


def on_line(channel, condition):
    global active
    line = channel.readline().strip()
    if not line:
        loop.quit()
        return False
    active = line == "lock"
    bus.emit_signal(None, PATH, NAME, "ActiveChanged", GLib.Variant("(b)", (active,)))
    bus.flush_sync(None)
    print("locked" if active else "unlocked", flush=True)
    return True


def on_name(connection, name):
    print("ready", flush=True)


interface = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
bus.register_object(PATH, interface, on_call, None, None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, on_name, None)
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_line)
loop = GLib.MainLoop()
loop.run()
