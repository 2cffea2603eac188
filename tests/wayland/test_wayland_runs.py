#!/usr/bin/env python3
"""Complete runs of the real program under GDK_BACKEND=wayland: both images chosen
by typing their paths into the open-file dialog, the result window's title and
pixels against the exclusive-or of the two files, then a key in the terminal,
the compositor's close request or the compositor's end, the exit status, the
printed bytes, the terminal's settings and the new user's home, left as it was;
also a Ctrl+C while the first dialog is shown, and a run with HOME naming a
file, which prints nothing on standard error. While the window waits for a
key, the program sleeps: it wakes no more often than the X11 idle cases allow.

Arguments: the case, the program, the source folder, our keyboard's program."""
import signal
import sys
from dataclasses import dataclass
from pathlib import Path

from wayland_desktop import WaylandDesktop

from bitmaps import xor_as_rgb
from checks import expect_equal, expect_window_shows, report_case
from expected_output import AS_WRITTEN, complete_run_pattern
from program_run import ProgramRun
from screenshot import Screenshot
from test_faults import expect_reading_key_by_key
from test_home import changed_entries, file_for_home, home_state
from test_idle_wait import expect_sleeping_while_waiting
from test_lost_display import expect_ended_by_lost_display


@dataclass(frozen=True)
class WaylandCase:
    # "a key in the terminal", "the close request", "the compositor ended", or
    # "Ctrl+C in the dialog"
    way_out: str
    scale: int = 1  # the output's scale
    home_is_file: bool = False  # whether HOME names a file, not the new user's folder
    counts_wake_ups: bool = False  # while the window waits, before the way out


CASES = {
    "key_in_terminal": WaylandCase("a key in the terminal", counts_wake_ups=True),
    "close_request": WaylandCase("the close request"),
    # Not DPI-aware, as Windows sees the program: twice the size on a scale of 2,
    # each pixel an exact 2 x 2 block.
    "scale_2": WaylandCase("a key in the terminal", scale=2),
    "compositor_killed": WaylandCase("the compositor ended"),
    "ctrl_c_in_dialog": WaylandCase("Ctrl+C in the dialog"),
    "home_that_is_a_file": WaylandCase("a key in the terminal", home_is_file=True),
}


class WaylandRun(ProgramRun):
    """A run whose result window is known by being the program's window that is
    none of its dialogs: GTK gives a Wayland window no class."""

    def result_window(self):
        return self.desktop.wait_for_window("the result window", besides=self._dialogs)


def wayland_run(desktop, case, program, source):
    folder = source / "samples"
    images = [folder / "rings.bmp", folder / "tiles.bmp"]
    home = file_for_home(desktop) if case.home_is_file else Path(desktop.env["HOME"])
    home_before = home_state(home)
    run = WaylandRun(desktop, program, folder,
                     settings={"HOME": str(home)} if case.home_is_file else None)
    if case.way_out == "Ctrl+C in the dialog":
        run.next_dialog()
        desktop.press_in_terminal("C-c")
        expect_equal("the exit status", run.exit_status(), 128 + signal.SIGINT)
        run.expect_terminal_unchanged()
    else:
        complete_run(desktop, case, run, images, program)
    expect_equal("what the run changed in the home", changed_entries(home_before, home_state(home)),
                 [])


def complete_run(desktop, case, run, images, program):
    for image in images:
        run.answer_dialog(image)
    window = run.result_window()
    expect_equal("the result window's title", desktop.window_title(window), "表示ウィンドウ")
    expected = Screenshot(*xor_as_rgb(*images)).scaled(case.scale)
    expect_window_shows(desktop, window, expected)
    if case.counts_wake_ups:
        expect_sleeping_while_waiting(desktop, program)
    if case.way_out == "the compositor ended":
        expect_reading_key_by_key(desktop)
        desktop.kill_display_server()
        expect_ended_by_lost_display(run, complete_run_pattern(images, AS_WRITTEN))
        return
    if case.way_out == "the close request":
        desktop.close_window(window)
    else:
        desktop.press_in_terminal("Enter")
    run.expect_complete_run(images)


def main():
    if sys.argv[1:] == ["--list"]:
        print(" ".join(CASES))
        return
    name, program, source, keyboard = sys.argv[1], *map(Path, sys.argv[2:5])
    case = CASES[name]

    def run_case():
        with WaylandDesktop(name, Path.cwd(), keyboard, scale=case.scale) as desktop:
            wayland_run(desktop, case, program, source)

    report_case(name, run_case)


if __name__ == "__main__":
    main()
