#!/usr/bin/python3
# A text field as an IBus client sees it, with an input purpose of its own:
#   ibus_field_client.py PURPOSE      (free-form, password, pin)
# Reads "key KEYVAL KEYCODE STATE" lines and answers each with "kept" or
# "passed"; says "commit TEXT" for the text the engine commits, "aux TEXT"
# for the hint it shows (as a panel would), "ready" once it has the focus.
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402

PURPOSES = {
    "free-form": IBus.InputPurpose.FREE_FORM,
    "password": IBus.InputPurpose.PASSWORD,
    "pin": IBus.InputPurpose.PIN,
}

IBus.init()
bus = IBus.Bus()
if not bus.is_connected():
    sys.exit("no IBus daemon")
context = bus.create_input_context("vorn-test-field")
context.set_capabilities(IBus.Capabilite.FOCUS | IBus.Capabilite.AUXILIARY_TEXT)
context.connect("commit-text", lambda _, text: print("commit " + text.get_text(), flush=True))
context.connect("update-auxiliary-text",
                lambda _, text, visible: print("aux " + (text.get_text() if visible else ""), flush=True))
context.connect("hide-auxiliary-text", lambda _: print("aux ", flush=True))
context.focus_in()
context.set_content_type(PURPOSES[sys.argv[1]], 0)


def on_line(channel, _condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if words and words[0] == "key":
        keyval, keycode, state = (int(w, 0) for w in words[1:4])
        kept = context.process_key_event(keyval, keycode, state)
        print("kept" if kept else "passed", flush=True)
    return True


loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
print("ready", flush=True)
loop.run()
