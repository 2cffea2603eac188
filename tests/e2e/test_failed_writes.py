#!/usr/bin/env python3
"""Complete runs of the real program whose standard output cannot be written: a
full disk, a pipe whose reader has ended, a closed standard output. Each ends
with status 255 and exactly the write message on standard error, never as a
success, and gives the terminal back the settings it had. A run that fails of
itself keeps its one line, or none."""
from dataclasses import dataclass

from expected_output import FAILURE_STATUS, WRITE_FAILED
import program_run
from program_run import CANCEL, Case, ProgramRun, expect_equal


@dataclass(frozen=True, kw_only=True)
class FailedWrite(Case):
    stdout_to: str  # the shell's redirection of the program's standard output
    cancelled: bool = False  # whether the second dialog is cancelled


CASES = {
    "full_disk": FailedWrite(stdout_to=">/dev/full"),
    # The reader has ended before the program writes: EPIPE, as SIGPIPE is ignored.
    "closed_pipe": FailedWrite(stdout_to="| true"),
    # Its descriptor, left free, must not go to the display's connection instead.
    "closed_stdout": FailedWrite(stdout_to=">&-"),
    # The first image's lines are lost, but the cancel is what ended the run.
    "full_disk_then_cancel": FailedWrite(stdout_to=">/dev/full", cancelled=True),
}


def failed_write_run(desktop, case, program, source):
    images = [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]
    run = ProgramRun(desktop, program, images[0].parent, stdout_to=case.stdout_to)
    if case.cancelled:
        run.answer_dialog(images[0])
        run.answer_dialog(CANCEL)
    else:
        for image in images:
            run.answer_dialog(image)
        run.result_window()
        desktop.press_in_terminal("Enter")
    expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
    expect_equal("standard error", run.stderr(), b"" if case.cancelled else WRITE_FAILED)
    run.expect_terminal_unchanged()


if __name__ == "__main__":
    program_run.main(CASES, failed_write_run)
