#!/usr/bin/python3
# An accessible text field (GTK) whose caret Vorn can follow over the
# accessibility bus: gtk_text_target.py TITLE
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

window = Gtk.Window(title=sys.argv[1] if len(sys.argv) > 1 else "Text field")
window.move(200, 150)
entry = Gtk.Entry()
entry.set_text("where is the caret")
window.add(entry)
window.connect("destroy", Gtk.main_quit)
window.show_all()
entry.grab_focus()
Gtk.main()
