#!/usr/bin/env python3
"""Complete runs of the real program whose standard output cannot be written: a
full disk, a pipe whose reader has ended, a closed standard output. Each ends
with status 255 and exactly the write message on standard error, never as a
success, and gives the terminal back the settings it had. A run that fails of
itself keeps its one line, or none. A closed standard stream is given the null
device, so that no connection the program opens later (the display's, the
session bus's) takes its descriptor and its lines; with standard error closed a
complete run still ends with 0."""
import os
import re
from dataclasses import dataclass

from expected_output import AS_WRITTEN, FAILURE_STATUS, WRITE_FAILED, complete_run_pattern
import program_run
from program_run import CANCEL, Case, ProgramRun, expect, expect_equal, program_process


@dataclass(frozen=True, kw_only=True)
class FailedWrite(Case):
    stdout_to: str = None  # the shell's redirection of the program's standard output
    stderr_to: str = None  # and of its standard error, instead of a file
    cancelled: bool = False  # whether the second dialog is cancelled


CASES = {
    "full_disk": FailedWrite(stdout_to=">/dev/full"),
    # The reader has ended before the program writes: EPIPE, as SIGPIPE is ignored.
    "closed_pipe": FailedWrite(stdout_to="| true"),
    # Its descriptor, left free, must not go to the display's connection instead.
    "closed_stdout": FailedWrite(stdout_to=">&-"),
    # The first image's lines are lost, but the cancel is what ended the run.
    "full_disk_then_cancel": FailedWrite(stdout_to=">/dev/full", cancelled=True),
    # Nothing to say on a complete run: it succeeds.
    "closed_stderr": FailedWrite(stderr_to="2>&-"),
    # The write message has nowhere to go, but the status still tells.
    "closed_stdout_and_stderr": FailedWrite(stdout_to=">&-", stderr_to="2>&-"),
}

CLOSED = ">&-"


def closed_descriptors(case):
    return [number for number, redirection in ((1, case.stdout_to), (2, case.stderr_to))
            if redirection and redirection.endswith(CLOSED)]


def expect_null_device_for(descriptors, desktop, program):
    """While its first dialog shows, each closed descriptor of the program's is the
    null device."""
    def check():
        pid = program_process(desktop, program)
        for number in descriptors:
            expect_equal(f"what descriptor {number} is", os.readlink(f"/proc/{pid}/fd/{number}"),
                         "/dev/null")
    return check


def failed_write_run(desktop, case, program, source):
    images = [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]
    run = ProgramRun(desktop, program, images[0].parent, stdout_to=case.stdout_to,
                     stderr_to=case.stderr_to)
    checked = expect_null_device_for(closed_descriptors(case), desktop, program)
    if case.cancelled:
        run.answer_dialog(images[0], meanwhile=checked)
        run.answer_dialog(CANCEL)
    else:
        run.answer_dialog(images[0], meanwhile=checked)
        run.answer_dialog(images[1])
        run.result_window()
        desktop.press_in_terminal("Enter")
    if case.stdout_to is None:
        expect_equal("the exit status", run.exit_status(), 0)
        printed = run.stdout()
        expect(re.fullmatch(complete_run_pattern(images, AS_WRITTEN), printed),
               f"standard output is {printed!r}")
    else:
        expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
    if case.stderr_to is None:
        expect_equal("standard error", run.stderr(), b"" if case.cancelled else WRITE_FAILED)
    run.expect_terminal_unchanged()


if __name__ == "__main__":
    program_run.main(CASES, failed_write_run)
