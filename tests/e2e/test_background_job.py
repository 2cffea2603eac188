#!/usr/bin/env python3
"""The program started as a background job, as `xorbench &` starts it from a
job-control shell. While it is in the background it leaves the terminal alone
(no settings changed, nothing read), so it is never stopped for touching it:
its window is drawn and its close box ends the run. Brought to the foreground it
reads the terminal key by key; stopped with Ctrl+Z it gives the terminal back as
it was, every time; continued in the background it is left alone again. Stopped
from outside (kill -STOP), which no handler of its own sees, and continued in
the background, it still leaves the terminal alone and ends by its close box;
so too when it was stopped so in the foreground, while it read key by key."""
import os
import shlex
import signal
import sys
import time
from dataclasses import dataclass
from pathlib import Path

from bitmaps import xor_as_rgb
from checks import expect_redrawn_after_cover, expect_window_shows
from desktop import wait_for
import program_run
from program_run import (Case, ProgramRun, expect, expect_equal, program_process,
                         stat_fields)
from screenshot import Screenshot
from test_faults import KEY_BY_KEY, LINE_BY_LINE, terminal_settings

# How long a background job is watched for a stop or a change of the terminal.
LEFT_ALONE_SECONDS = 0.5


@dataclass
class Job:
    """One run as a background job, and what its steps need."""
    desktop: object
    program: Path
    control: Path
    window: str = ""
    expected: Screenshot = None
    shown: str = ""  # what the terminal showed when the window came

    def process(self):
        return program_process(self.desktop, self.program)


def job_command(command):
    def send(job):
        with open(job.control, "w") as control:
            control.write(command + "\n")
    return send


def key(name):
    def press(job):
        job.desktop.press_in_terminal(name)
    return press


def terminal_reads(settings):
    def wait(job):
        wait_for(f"the terminal to read with {sorted(settings)}",
                 lambda: settings <= terminal_settings(job.desktop))
    return wait


def process_state(pid):
    """"T" for stopped."""
    return stat_fields(pid)[0]


def stopped(job):
    pid = job.process()
    wait_for("the program to stop", lambda: process_state(pid) == "T")


def stopped_from_outside(job):
    os.kill(job.process(), signal.SIGSTOP)


def left_alone(job):
    """The job runs on, the terminal still reads lines with echo and shows what it
    showed when the window came, and the window is drawn, also again once
    uncovered."""
    pid = job.process()
    deadline = time.monotonic() + LEFT_ALONE_SECONDS
    while time.monotonic() < deadline:
        expect(process_state(pid) != "T", "the background job was stopped")
        settings = terminal_settings(job.desktop)
        expect(LINE_BY_LINE <= settings,
               f"the background job changed the terminal: {sorted(settings & KEY_BY_KEY)}")
        time.sleep(0.05)
    expect_equal("what the terminal shows", job.desktop.terminal_text(), job.shown)
    expect_window_shows(job.desktop, job.window, job.expected, "the exclusive-or, drawn")
    expect_redrawn_after_cover(job.desktop, job.window, job.expected, expect_window_shows)


def runs_on(job):
    """The job is not stopped: continued in the background, it does not touch the
    terminal, which would stop it again."""
    pid = job.process()
    deadline = time.monotonic() + LEFT_ALONE_SECONDS
    while time.monotonic() < deadline:
        expect(process_state(pid) != "T", "the background job was stopped")
        time.sleep(0.05)


def close_box(job):
    job.desktop.close_window(job.window)


@dataclass(frozen=True, kw_only=True)
class BackgroundRun(Case):
    steps: tuple  # done in turn once the result window shows; each (job)
    # Whether the terminal ends with the settings it had. A stop that no handler
    # sees leaves it as the program had switched it; a shell would put its own
    # settings back then, which the job shell, to see what the program does,
    # does not.
    terminal_restored: bool = True


CASES = {
    "background_job_closed": BackgroundRun(steps=(left_alone, close_box), window_manager=True),
    "background_job_to_foreground": BackgroundRun(steps=(
        left_alone,
        job_command("fg"), terminal_reads(KEY_BY_KEY),
        key("C-z"), stopped, terminal_reads(LINE_BY_LINE),
        job_command("fg"), terminal_reads(KEY_BY_KEY),
        key("C-z"), stopped, terminal_reads(LINE_BY_LINE),  # a second stop after fg
        job_command("bg"), left_alone,
        job_command("fg"), terminal_reads(KEY_BY_KEY),
        key("Enter"))),
    "background_job_stopped_and_resumed": BackgroundRun(steps=(
        left_alone, stopped_from_outside, stopped, job_command("bg"), left_alone, close_box),
        window_manager=True),
    # Stopped while it owns the terminal, then continued in the background: at its
    # end the terminal is the shell's, and the program must end, not stop for
    # touching it.
    "foreground_job_stopped_from_outside_and_closed": BackgroundRun(steps=(
        job_command("fg"), terminal_reads(KEY_BY_KEY), stopped_from_outside, stopped,
        job_command("bg"), runs_on, close_box), window_manager=True, terminal_restored=False),
}


def as_background_job(program, files):
    """A command that runs program under job_shell.py, and the job shell's control
    pipe."""
    control = files / "jobs"
    os.mkfifo(control)
    job_shell = Path(__file__).with_name("job_shell.py")
    script = files / "as-background-job"
    script.write_text(f"#!/bin/sh\nexec {shlex.quote(sys.executable)} -B "
                      f"{shlex.quote(str(job_shell))} {shlex.quote(str(control))} "
                      f"{shlex.quote(str(program))}\n")
    script.chmod(0o755)
    return script, control


def background_run(desktop, case, program, source):
    images = [source / "samples" / "rings.bmp", source / "samples" / "tiles.bmp"]
    command, control = as_background_job(program, desktop.work)
    expect(LINE_BY_LINE <= terminal_settings(desktop),
           "the shell's terminal does not read lines with echo")
    run = ProgramRun(desktop, command, images[0].parent)
    for image in images:
        run.answer_dialog(image)
    job = Job(desktop, program, control, run.result_window(),
              Screenshot(*xor_as_rgb(*images)), desktop.terminal_text())
    for step in case.steps:
        step(job)
    expect_equal("the exit status", run.exit_status(), 0)
    if case.terminal_restored:
        run.expect_terminal_unchanged()
    expect_equal("standard error", run.stderr(), b"")


if __name__ == "__main__":
    program_run.main(CASES, background_run)
