#!/usr/bin/python3
"""Two GTK 3 file choosers, one after the other, then a window of class TEST until
a line comes on standard input: the program's steps with nothing of its own, as
GTK's own defaults answer a chooser. bench/dialog-latency times it beside the
program."""
import warnings

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def choose_file():
    dialog = Gtk.FileChooserDialog(title="Open", action=Gtk.FileChooserAction.OPEN)
    dialog.add_buttons("_Cancel", Gtk.ResponseType.CANCEL, "_Open", Gtk.ResponseType.ACCEPT)
    dialog.set_default_response(Gtk.ResponseType.ACCEPT)
    dialog.set_current_folder(GLib.get_current_dir())
    bitmaps = Gtk.FileFilter()
    bitmaps.set_name("*.bmp")
    bitmaps.add_pattern("*.bmp")
    dialog.add_filter(bitmaps)
    answer = dialog.run()
    chosen = dialog.get_filename()
    dialog.destroy()
    return chosen if answer == Gtk.ResponseType.ACCEPT else None


def show_window_until_a_line():
    window = Gtk.Window(title="TEST")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        window.set_wmclass("bare_file_chooser", "TEST")
    window.set_default_size(320, 240)
    window.connect("destroy", lambda _: Gtk.main_quit())
    GLib.io_add_watch(0, GLib.IO_IN | GLib.IO_HUP, lambda *_: Gtk.main_quit())
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    if choose_file() and choose_file():
        show_window_until_a_line()
