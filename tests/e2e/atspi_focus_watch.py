#!/usr/bin/python3
# Tells when the accessibility bus announces that a password field got the
# focus, as any listener on that bus (Vorn) hears it: prints "ready" once
# listening, then "password focused" for each such event.
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def on_focus(event):
    if event.detail1 == 1 and event.source.get_role() == Atspi.Role.PASSWORD_TEXT:
        print("password focused", flush=True)


listener = Atspi.EventListener.new(on_focus)
listener.register("object:state-changed:focused")
print("ready", flush=True)
Atspi.event_main()
