#!/usr/bin/env python3
"""Complete runs of the real program in a home that GTK programs and an earlier
run have used, with a session bus and dconf present: the run reads none of the
file chooser's settings that an earlier run left in dconf (a list that shows
hidden files), and leaves the home as it was, byte for byte, to the last
modification time; so does a run in a new user's home, where the file chooser
makes folders of its own; with a home that cannot be written (a used one or a
new user's, or HOME naming a file), where the toolkit cannot keep its lists, it
prints nothing on standard error. (The other cases' runs have no
XDG_RUNTIME_DIR, and print nothing either.)"""
import os
import shlex
import shutil
from dataclasses import dataclass
from pathlib import Path

import program_run
from program_run import Case, ProgramRun, expect, expect_equal
from dialog_view import accessibility, wait_for_listing

# Files that a desktop session and earlier GTK programs leave in a home.
RECENT_LIST = """<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///usr/share/common-licenses/GPL-3" added="2026-12-20T10:00:00.000000Z" modified="2026-12-20T10:00:00.000000Z" visited="2026-12-20T10:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="less" exec="&apos;less %u&apos;" modified="2026-12-20T10:00:00Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
"""
HOME_FILES = {
    ".local/share/recently-used.xbel": RECENT_LIST,
    ".config/gtk-3.0/bookmarks": "file:///usr/share/doc Documentation\n",
    ".cache/.keep": "",
}


@dataclass(frozen=True, kw_only=True)
class HomeCase(Case):
    read_only: bool = False  # whether the program meets a home it cannot write
    # Whether the home is a new user's: an empty ~/.config and nothing else, so
    # that the folders the file chooser makes (~/.local/share, ~/.config/gtk-3.0)
    # are missing.
    fresh: bool = False
    home_is_file: bool = False  # whether HOME names a file, not a folder


CASES = {
    "home_left_as_it_was": HomeCase(runtime_folder=True),
    "read_only_home": HomeCase(runtime_folder=True, read_only=True),
    "fresh_home_left_as_it_was": HomeCase(runtime_folder=True, fresh=True),
    "read_only_fresh_home": HomeCase(runtime_folder=True, read_only=True, fresh=True),
    "home_that_is_a_file": HomeCase(runtime_folder=True, home_is_file=True),
}


def used_home(desktop):
    """The desktop's home with the files of HOME_FILES and, through dconf, the file
    chooser's settings as an earlier run could have left them."""
    home = Path(desktop.env["HOME"])
    for name, text in HOME_FILES.items():
        (home / name).parent.mkdir(parents=True, exist_ok=True)
        (home / name).write_text(text)
    desktop.run(["gsettings", "set", "org.gtk.Settings.FileChooser", "show-hidden", "true"])
    expect((home / ".config/dconf/user").exists(),
           "gsettings wrote no dconf database: dconf is not what GSettings uses here")
    return home


def fresh_home(desktop):
    """The desktop's home as a new user's: an empty ~/.config alone, made a while
    ago, so that a run that gives it back its modification time shows."""
    home = Path(desktop.env["HOME"])
    config = home / ".config"
    config.mkdir(exist_ok=True)
    for entry in list(home.iterdir()):
        if entry != config:
            expect(False, f"the new user's home already holds {entry.name}")
    os.utime(config, ns=(10**18, 10**18))
    return home


def home_state(home):
    """Home and every entry under it: its kind and mode, its modification time,
    and for a file its bytes."""
    state = {}
    for path in [home, *sorted(home.rglob("*"))]:
        status = path.lstat()
        state[str(path.relative_to(home))] = (
            status.st_mode, status.st_mtime_ns, path.read_bytes() if path.is_file() else None)
    return state


def changed_entries(before, after):
    """The entries whose state differs between two home_state()s."""
    return sorted(name for name in before.keys() | after.keys()
                  if before.get(name) != after.get(name))


def make_unwritable(home):
    """Takes the write permission from home and every folder in it; returns their
    modes as they were."""
    modes = {folder: folder.stat().st_mode
             for folder in [home, *(path for path in home.rglob("*") if path.is_dir())]}
    for folder in modes:
        folder.chmod(0o555)
    return modes


def on_read_only_home(program, home, folder):
    """The program, started on a read-only bind mount of home in a mount namespace
    of its own: what root, whom permissions do not stop, needs to meet a home it
    cannot write."""
    script = folder / "read-only-home"
    script.write_text("#!/bin/sh\n"
                      "exec unshare --mount sh -c "
                      "'mount --bind -o ro \"$1\" \"$1\" && exec \"$0\"' "
                      f"{shlex.quote(str(program))} {shlex.quote(str(home))}\n")
    script.chmod(0o755)
    return script


def listing_without_hidden_files(desktop, images):
    """The dialog lists the images but not the hidden file: it did not take the
    earlier run's show-hidden setting."""
    wait_for_listing(accessibility(desktop), [image.name for image in images])


def file_for_home(desktop):
    """A file for HOME to name: a mistake that the toolkit meets when it makes its
    folders there."""
    home = desktop.work / "home-file"
    home.write_text("not a folder\n")
    return home


def home_run(desktop, case, program, source):
    settings = None
    if case.home_is_file:
        home = file_for_home(desktop)
        settings = {"HOME": str(home)}
    else:
        home = fresh_home(desktop) if case.fresh else used_home(desktop)
    folder = desktop.work / "images"
    folder.mkdir()
    images = [folder / "rings.bmp", folder / "tiles.bmp"]
    for image in images:
        shutil.copyfile(source / "samples" / image.name, image)
    shutil.copyfile(source / "samples" / "rings.bmp", folder / ".hidden.bmp")
    before = home_state(home)
    started, modes = program, {}
    if case.read_only and os.geteuid() == 0:
        started = on_read_only_home(program, home, desktop.work)
    elif case.read_only:
        modes = make_unwritable(home)
    try:
        run = ProgramRun(desktop, started, folder, settings=settings)
        listing_without_hidden_files(desktop, images)
        for image in images:
            run.answer_dialog(image)
        run.result_window()
        desktop.press_in_terminal("Enter")
        run.expect_complete_run(images)
    finally:
        for path, mode in modes.items():
            path.chmod(mode)
    expect_equal("what the run changed in the home", changed_entries(before, home_state(home)),
                 [])


if __name__ == "__main__":
    program_run.main(CASES, home_run)
