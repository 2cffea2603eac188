#!/usr/bin/env python3
"""Runs of the real program whose display goes away: the X server killed, or the
program's connection dropped by xkill, while a dialog is open or while the
result is shown and the terminal reads key by key. Each run ends with status
255 and exactly one line on standard error, keeps what it had printed, and
gives the terminal back the settings it had."""
import re
from dataclasses import dataclass

from expected_output import AS_WRITTEN, DISPLAY_LOST, FAILURE_STATUS, complete_run_pattern
import program_run
from program_run import DIALOG, Case, ProgramRun, expect, expect_equal
from test_faults import expect_reading_key_by_key


def kill_server(desktop, window):
    desktop.kill_display_server()


def kill_client(desktop, window):
    desktop.kill_client(window)


@dataclass(frozen=True, kw_only=True)
class LostDisplay(Case):
    while_shown: str  # "the first dialog" or "the result window"
    loss: object      # (desktop, the window shown) -> the display goes away


CASES = {
    "server_killed_in_dialog": LostDisplay(while_shown="the first dialog", loss=kill_server),
    "xkill_of_dialog": LostDisplay(while_shown="the first dialog", loss=kill_client),
    "server_killed_in_window": LostDisplay(while_shown="the result window", loss=kill_server),
    "xkill_of_window": LostDisplay(while_shown="the result window", loss=kill_client),
}


def expect_ended_by_lost_display(run, printed_before):
    """What a run prints and leaves when its display goes away; printed_before is
    the pattern of what it had printed by then."""
    expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
    expect_equal("standard error", run.stderr(), DISPLAY_LOST)
    printed = run.stdout()
    expect(re.fullmatch(printed_before, printed), f"standard output is {printed!r}")
    run.expect_terminal_unchanged()


def lost_display_run(desktop, case, program, source):
    images = [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]
    run = ProgramRun(desktop, program, images[0].parent)
    if case.while_shown == "the first dialog":
        shown = desktop.wait_for_window("the open-file dialog", *DIALOG)
        printed_before = b""
    else:
        for image in images:
            run.answer_dialog(image)
        shown = run.result_window()
        expect_reading_key_by_key(desktop)
        printed_before = complete_run_pattern(images, AS_WRITTEN)
    case.loss(desktop, shown)
    expect_ended_by_lost_display(run, printed_before)


if __name__ == "__main__":
    program_run.main(CASES, lost_display_run)
