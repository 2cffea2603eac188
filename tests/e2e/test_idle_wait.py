#!/usr/bin/env python3
"""The program waiting for a key or the close box uses next to no processor time
and sleeps: its loop polls, but each empty poll blocks until the display
connection, the toolkit or the terminal has something. The bounds are a quarter
of a core, generous enough never to fail on a busy machine and far below the
whole core that a spinning loop takes, and ten wake-ups a second, far below
the hundred that a wait with a 10 ms timer makes and above the few that a
window manager's notices to a new window cause; a machine's load adds no
wake-up to a sleeping thread. The case prints what it saw and how soon the way
out ended the program."""
from dataclasses import dataclass

from bitmaps import xor_as_rgb
import program_run
from process_costs import idle_figures, seconds_until_ended
from program_run import Case, ProgramRun, expect, expect_equal, program_process
from screenshot import Screenshot
from checks import expect_window_shows
from test_faults import expect_reading_key_by_key

MEASURED_SECONDS = 3.0
MOST_OF_A_CORE = 0.25
MOST_WAKE_UPS_A_SECOND = 10


def expect_sleeping_while_waiting(desktop, program):
    """Once the program reads the terminal, its share of a core and its wake-ups a
    second stay within the bounds; returns its process id."""
    expect_reading_key_by_key(desktop)  # the loop is polling both ways now
    pid = program_process(desktop, program)
    share, wake_ups = idle_figures(pid, MEASURED_SECONDS)
    print(f"while waiting, the program used {100 * share:.2f} % of a core "
          f"and woke {wake_ups:.1f} times a second")
    expect(share < MOST_OF_A_CORE,
           f"the waiting program used {100 * share:.0f} % of a core: its loop spins")
    expect(wake_ups <= MOST_WAKE_UPS_A_SECOND,
           f"the waiting program woke {wake_ups:.0f} times a second: its wait has a timer")
    return pid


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
    pid = expect_sleeping_while_waiting(desktop, program)
    if case.way_out == "the close box":
        way_out = lambda: desktop.close_window(window)
    else:
        way_out = lambda: desktop.press_in_terminal("Enter")
    print(f"{case.way_out} ended the program in {1000 * seconds_until_ended(pid, way_out):.0f} ms")
    expect_equal("the exit status", run.exit_status(), 0)
    run.expect_terminal_unchanged()


if __name__ == "__main__":
    program_run.main(CASES, idle_run)
