#!/usr/bin/python3
# A text field as an IBus client sees it, with an input purpose of its own:
#   ibus_field_client.py PURPOSE [menu]     (free-form, password, pin)
# Reads "key KEYVAL KEYCODE STATE" lines and answers each with "kept" or
# "passed"; says "commit TEXT" for the text the engine commits, "aux TEXT"
# for the hint it shows (as a panel would), "ready" once it has the focus.
# With "menu" it takes the engine's properties as a panel would: says
# "prop NAME STATE LABEL" for each one the engine offers, then "menu", and
# "prop ..." again for each one updated; "activate NAME" chooses one.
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
menu = len(sys.argv) > 2 and sys.argv[2] == "menu"
capabilities = IBus.Capabilite.FOCUS | IBus.Capabilite.AUXILIARY_TEXT
if menu:
    capabilities |= IBus.Capabilite.PROPERTY
context.set_capabilities(capabilities)


def say_property(prop):
    if prop.get_prop_type() != IBus.PropType.SEPARATOR:
        print("prop %s %d %s" % (prop.get_key(), int(prop.get_state()), prop.get_label().get_text()), flush=True)


def on_properties(_, props):
    i = 0
    while (prop := props.get(i)) is not None:
        say_property(prop)
        i += 1
    print("menu", flush=True)


context.connect("register-properties", on_properties)
context.connect("update-property", lambda _, prop: say_property(prop))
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
    if words and words[0] == "activate":
        context.property_activate(words[1], IBus.PropState.CHECKED)
    elif words and words[0] == "key":
        keyval, keycode, state = (int(w, 0) for w in words[1:4])
        kept = context.process_key_event(keyval, keycode, state)
        print("kept" if kept else "passed", flush=True)
    return True


loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
print("ready", flush=True)
loop.run()
