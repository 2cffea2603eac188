#!/usr/bin/env python3
"""The program waiting for a key or the close box uses next to no processor time:
its loop polls, but each empty poll waits a little for the display connection or
the terminal. The bound is a quarter of a core, generous enough never to fail on
a busy machine and far below the whole core that a spinning loop takes. The case
prints the share it saw and how soon the way out ended the program."""
import os
import time
from dataclasses import dataclass

from bitmaps import xor_as_rgb
import program_run
from program_run import (Case, ProgramRun, expect, expect_equal, program_process,
                         stat_fields)
from screenshot import Screenshot
from checks import expect_window_shows
from test_faults import expect_reading_key_by_key

MEASURED_SECONDS = 3.0
MOST_OF_A_CORE = 0.25


def processor_seconds(pid):
    """The time that all of the process's threads have run, user and system."""
    fields = stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share_of_a_core(pid, seconds):
    started, used_before = time.monotonic(), processor_seconds(pid)
    time.sleep(seconds)
    return (processor_seconds(pid) - used_before) / (time.monotonic() - started)


def seconds_until_ended(pid, action):
    """From just before action() to the program's end (gone, or a zombie); the
    time that tmux or wmctrl takes to pass the action on is counted too."""
    started = time.monotonic()
    action()
    while not ended(pid) and time.monotonic() - started < 20:
        time.sleep(0.001)  # finer than wait_for, for the figure's sake
    return time.monotonic() - started


def ended(pid):
    fields = stat_fields(pid)
    return fields is None or fields[0] == "Z"


@dataclass(frozen=True, kw_only=True)
class IdleRun(Case):
    way_out: str  # "Enter in the terminal" or "the close box"


CASES = {
    "idle_until_a_key": IdleRun(way_out="Enter in the terminal"),
    "idle_until_closed": IdleRun(way_out="the close box", window_manager=True),
}


def idle_run(desktop, case, program, source):
    images = [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]
    run = ProgramRun(desktop, program, images[0].parent)
    for image in images:
        run.answer_dialog(image)
    window = run.result_window()
    expect_window_shows(desktop, window, Screenshot(*xor_as_rgb(*images)), "the exclusive-or")
    expect_reading_key_by_key(desktop)  # the loop is polling both ways now
    pid = program_process(desktop, program)
    share = share_of_a_core(pid, MEASURED_SECONDS)
    print(f"while waiting, the program used {100 * share:.2f} % of a core")
    expect(share < MOST_OF_A_CORE,
           f"the waiting program used {100 * share:.0f} % of a core: its loop spins")
    if case.way_out == "the close box":
        way_out = lambda: desktop.close_window(window)
    else:
        way_out = lambda: desktop.press_in_terminal("Enter")
    print(f"{case.way_out} ended the program in {1000 * seconds_until_ended(pid, way_out):.0f} ms")
    expect_equal("the exit status", run.exit_status(), 0)
    run.expect_terminal_unchanged()


if __name__ == "__main__":
    program_run.main(CASES, idle_run)
