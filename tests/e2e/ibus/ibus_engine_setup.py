#!/usr/bin/python3
# What GNOME Settings' gear for an input source does: starts the setup
# program the engine's component names, split as a shell would split it.
#   ibus_engine_setup.py ENGINE
# Says "setup COMMAND" once started; fails when the engine names none.
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402

IBus.init()
bus = IBus.Bus()
if not bus.is_connected():
    sys.exit("no IBus daemon")
engines = bus.get_engines_by_names([sys.argv[1]])
setup = engines[0].get_setup() if engines else ""
if not setup:
    sys.exit("the engine names no setup program")
GLib.spawn_command_line_async(setup)
print("setup " + setup, flush=True)
