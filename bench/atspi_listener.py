#!/usr/bin/python3
"""An assistive client on the accessibility bus, as a screen reader is: registers for every
object, window and focus event and counts what arrives. Prints the count when it gets SIGTERM.

    atspi_listener.py READY_FILE
"""
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

events = 0


def on_event(_event):
    global events
    events += 1


def stop(*_):
    print(events, flush=True)
    Atspi.event_quit()


listener = Atspi.EventListener.new(on_event)
for kind in ("object:", "window:", "focus:"):
    listener.register(kind)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
with open(sys.argv[1], "w") as ready:
    ready.write("ready\n")
Atspi.event_main()
