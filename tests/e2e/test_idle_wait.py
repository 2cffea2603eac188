#!/usr/bin/env python3
"""The program waiting for a key or the close box uses next to no processor time
and sleeps: its loop polls, but each empty poll blocks until the display
connection, the toolkit or the terminal has something. The bounds are a quarter
of a core, generous enough never to fail on a busy machine and far below the
whole core that a spinning loop takes, and a few wake-ups a second, far below
the hundred that a wait with a 10 ms timer makes; a machine's load adds no
wake-up to a sleeping thread. The case prints what it saw and how soon the way
out ended the program."""
import os
import time
from dataclasses import dataclass
from pathlib import Path

from bitmaps import xor_as_rgb
import program_run
from program_run import (Case, ProgramRun, expect, expect_equal, program_process,
                         stat_fields)
from screenshot import Screenshot
from checks import expect_window_shows
from test_faults import expect_reading_key_by_key

MEASURED_SECONDS = 3.0
MOST_OF_A_CORE = 0.25
MOST_WAKE_UPS_A_SECOND = 3


def processor_seconds(pid):
    """The time that all of the process's threads have run, user and system."""
    fields = stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def context_switches(pid):
    """How often the program's main thread, the one that waits, has left the
    processor: once for each time it slept, and when it was made to."""
    status = Path(f"/proc/{pid}/status").read_text().splitlines()
    return sum(int(value) for name, _, value in (line.partition(":") for line in status)
               if name.endswith("ctxt_switches"))


def idle_figures(pid, seconds):
    """The share of a core the program used over seconds, and its wake-ups a second."""
    started = time.monotonic()
    used_before, switches_before = processor_seconds(pid), context_switches(pid)
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    return ((processor_seconds(pid) - used_before) / elapsed,
            (context_switches(pid) - switches_before) / elapsed)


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
    share, wake_ups = idle_figures(pid, MEASURED_SECONDS)
    print(f"while waiting, the program used {100 * share:.2f} % of a core "
          f"and woke {wake_ups:.1f} times a second")
    expect(share < MOST_OF_A_CORE,
           f"the waiting program used {100 * share:.0f} % of a core: its loop spins")
    expect(wake_ups <= MOST_WAKE_UPS_A_SECOND,
           f"the waiting program woke {wake_ups:.0f} times a second: its wait has a timer")
    if case.way_out == "the close box":
        way_out = lambda: desktop.close_window(window)
    else:
        way_out = lambda: desktop.press_in_terminal("Enter")
    print(f"{case.way_out} ended the program in {1000 * seconds_until_ended(pid, way_out):.0f} ms")
    expect_equal("the exit status", run.exit_status(), 0)
    run.expect_terminal_unchanged()


if __name__ == "__main__":
    program_run.main(CASES, idle_run)
