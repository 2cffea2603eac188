#!/usr/bin/env python3
"""Runs of the real program that are ended from outside at each stage: while a
dialog is shown, during the timed passes, or while it shows its result and reads
the terminal key by key; by Ctrl+C or Ctrl+\\ in the terminal, a signal sent to
the program, or the terminal closed under it; or by a key, also one typed before
the window showed, or after the program was stopped and continued. However the
run ends, the status is what a shell expects (128 + the signal), the terminal
gets back the very settings it had, the new user's home keeps no folder the file
chooser made and its modification times, and the two input files keep their
bytes and their modification times."""
import os
import shlex
import shutil
import signal
from dataclasses import dataclass
from pathlib import Path

from bitmaps import write_blank_bitmap
from desktop import wait_for
import program_run
from program_run import (Case, ProgramRun, expect, expect_equal, program_process, stat_fields,
                         stty_settings)
from test_home import changed_entries, home_state

# The shell reads lines with echo; the program, while its result is shown, reads
# single keys without echo. Were the two the same, a restored terminal would prove
# nothing.
LINE_BY_LINE = {"icanon", "echo"}
KEY_BY_KEY = {"-icanon", "-echo"}

# The inputs' modification time is set this far back (2000-01-01, with a part of
# a second), so that any write shows in it, however coarse the file system's clock.
LONG_AGO_NS = 946_684_800_123_456_789


def key(name):
    def press(desktop, program):
        desktop.press_in_terminal(name)
    return press


def signal_to_program(number):
    def send(desktop, program):
        os.kill(program_process(desktop, program), number)
    return send


def terminal_closed(desktop, program):
    """The terminal goes away under the shell and the program, as when its window is
    closed: they are sent SIGHUP, and a new shell takes the pane."""
    pid = program_process(desktop, program)
    desktop.tmux("respawn-pane", "-k", "-t", "run")
    wait_for("the program to end",
             lambda: stat_fields(pid) is None or stat_fields(pid)[0] == "Z")


def terminal_reads(settings):
    def wait(desktop, program):
        wait_for(f"the terminal to read with {sorted(settings)}",
                 lambda: settings <= terminal_settings(desktop))
    return wait


# The stages of a run at which a case acts.
DIALOG = "a dialog shown"
PASSES = "the timed passes"
WINDOW = "the result shown"

# Images whose timed passes last long enough to be interrupted: 100 passes over
# 64 MiB, seconds at a byte a cycle.
LARGE_SIZE = (4096, 4096)

# A signal that ends the program ends the shell's script too: no status is left.
NO_STATUS = None


@dataclass(frozen=True, kw_only=True)
class FaultRun(Case):
    # The session's own services keep their files in its runtime folder, so that
    # what the home shows afterwards is the program's doing alone.
    runtime_folder: bool = True
    actions: tuple      # done in turn at the stage; each (desktop, program)
    status: int         # the exit status that the shell sees
    stage: str = WINDOW
    ignoring: str = ""  # a signal, by its shell name, that the program starts with ignored
    typed_early: str = ""  # a key typed in the terminal while the second dialog is shown


CASES = {
    "ctrl_c_in_terminal": FaultRun(actions=(key("C-c"),), status=128 + signal.SIGINT),
    "ctrl_backslash_in_terminal": FaultRun(actions=(key("C-\\"),),
                                           status=128 + signal.SIGQUIT),
    "sigterm_to_program": FaultRun(actions=(signal_to_program(signal.SIGTERM),),
                                   status=128 + signal.SIGTERM),
    "sighup_to_program": FaultRun(actions=(signal_to_program(signal.SIGHUP),),
                                  status=128 + signal.SIGHUP),
    "terminal_closed": FaultRun(actions=(terminal_closed,), status=NO_STATUS),
    # While a dialog is shown, and during the passes, the program has yet to
    # look at the terminal; the file chooser has made its folders in the home.
    "ctrl_c_in_dialog": FaultRun(actions=(key("C-c"),), status=128 + signal.SIGINT,
                                 stage=DIALOG),
    "sigterm_in_dialog": FaultRun(actions=(signal_to_program(signal.SIGTERM),),
                                  status=128 + signal.SIGTERM, stage=DIALOG),
    "sighup_in_dialog": FaultRun(actions=(signal_to_program(signal.SIGHUP),),
                                 status=128 + signal.SIGHUP, stage=DIALOG),
    "terminal_closed_in_dialog": FaultRun(actions=(terminal_closed,), status=NO_STATUS,
                                          stage=DIALOG),
    # The terminal shows the lines in UTF-8, so that the test can read them.
    "ctrl_c_in_timed_passes": FaultRun(actions=(key("C-c"),), status=128 + signal.SIGINT,
                                       stage=PASSES, lang="C.UTF-8"),
    "sigterm_in_timed_passes": FaultRun(actions=(signal_to_program(signal.SIGTERM),),
                                        status=128 + signal.SIGTERM, stage=PASSES,
                                        lang="C.UTF-8"),
    # A crash and an abort (a failed assertion, g_error) end it as they would,
    # with the terminal given back first.
    "sigsegv_to_program": FaultRun(actions=(signal_to_program(signal.SIGSEGV),),
                                   status=128 + signal.SIGSEGV),
    "sigabrt_to_program": FaultRun(actions=(signal_to_program(signal.SIGABRT),),
                                   status=128 + signal.SIGABRT),
    # Started as nohup starts it, the program must not let a hang-up end it.
    "sighup_while_ignored": FaultRun(actions=(signal_to_program(signal.SIGHUP), key("Enter")),
                                     status=0, ignoring="HUP"),
    "inputs_after_a_key": FaultRun(actions=(key("Enter"),), status=0),
    # A key typed before the program first looks for one still counts: the display
    # ends at its first poll, with no key after the window shows.
    "key_typed_during_second_dialog": FaultRun(actions=(), status=0, typed_early="Enter"),
    # Stopped (as by Ctrl+Z), the program gives the shell its terminal back as it
    # was; continued, it reads key by key again, and a key still ends it.
    "stopped_and_continued": FaultRun(
        actions=(signal_to_program(signal.SIGTSTP), terminal_reads(LINE_BY_LINE),
                 signal_to_program(signal.SIGCONT), terminal_reads(KEY_BY_KEY), key("Enter")),
        status=0),
}


def program_to_start(case, program, folder):
    """The program, or when the case says so a script that starts it with a signal
    ignored, which the program inherits."""
    if not case.ignoring:
        return program
    script = folder / f"ignoring-{case.ignoring}"
    script.write_text(f"#!/bin/sh\ntrap '' {case.ignoring}\nexec {shlex.quote(str(program))}\n")
    script.chmod(0o755)
    return script


def images_stamped_long_ago(source, folder, large):
    images = []
    for name in ("rings.bmp", "tiles.bmp"):
        image = folder / name
        if large:
            write_blank_bitmap(image, *LARGE_SIZE)
        else:
            shutil.copyfile(source / "samples" / name, image)
        os.utime(image, ns=(LONG_AGO_NS, LONG_AGO_NS))
        images.append(image)
    return images


def file_states(paths):
    return {path: (path.read_bytes(), path.stat().st_mtime_ns) for path in paths}


def expect_files_unchanged(states_before):
    for path, (data, modified) in states_before.items():
        expect(path.read_bytes() == data, f"the run changed the bytes of {path.name}")
        expect_equal(f"{path.name}'s modification time (ns)", path.stat().st_mtime_ns,
                     modified)


def terminal_settings(desktop):
    listing = desktop.run(["stty", "-a", "-F", desktop.terminal_device()]).stdout.decode()
    return stty_settings(listing)


def expect_reading_key_by_key(desktop):
    """The program switches the terminal at its first look for a key, which may
    come a little after its window shows."""
    seen = None

    def key_by_key():
        nonlocal seen
        seen = terminal_settings(desktop)
        return KEY_BY_KEY <= seen

    wait_for("the terminal to read key by key without echo", key_by_key,
             lambda: f"its settings include {sorted(seen & (KEY_BY_KEY | LINE_BY_LINE))}")


def wait_for_passes(desktop):
    """The second image's size line shows on the terminal (standard output goes
    there, each line as it is printed), and the count has yet to."""
    wait_for("the second image's size line on the terminal",
             lambda: desktop.terminal_text().count("ビットマップサイズ=") == 2,
             lambda: "it shows\n" + desktop.terminal_text().rstrip())
    expect("counter=" not in desktop.terminal_text(), "the passes ended before the signal")


def ended_at(desktop, stage, run, images, typed_early):
    """Answers the dialogs up to stage, and waits for it."""
    if stage == DIALOG:
        run.next_dialog()
        return
    run.answer_dialog(images[0])
    early = (lambda: desktop.press_in_terminal(typed_early)) if typed_early else None
    run.answer_dialog(images[1], meanwhile=early)
    if stage == PASSES:
        wait_for_passes(desktop)
    elif not typed_early:
        run.result_window()
        expect_reading_key_by_key(desktop)


def fault_run(desktop, case, program, source):
    folder = desktop.work / "images"
    folder.mkdir()
    images = images_stamped_long_ago(source, folder, large=case.stage == PASSES)
    inputs_before = file_states(images)
    home = Path(desktop.env["HOME"])
    home_before = home_state(home)
    expect(LINE_BY_LINE <= terminal_settings(desktop),
           "the shell's terminal does not read lines with echo")
    run = ProgramRun(desktop, program_to_start(case, program, desktop.work), folder,
                     stdout_on_terminal=case.stage == PASSES)
    ended_at(desktop, case.stage, run, images, case.typed_early)
    for action in case.actions:
        action(desktop, program)
    if case.status is not NO_STATUS:
        expect_equal("the exit status", run.exit_status(), case.status)
        run.expect_terminal_unchanged()
    if case.stage == PASSES:
        expect("counter=" not in desktop.terminal_text(), "the passes ended before the signal")
    expect_equal("what the run changed in the home", changed_entries(home_before, home_state(home)),
                 [])
    expect_files_unchanged(inputs_before)


if __name__ == "__main__":
    program_run.main(CASES, fault_run)
