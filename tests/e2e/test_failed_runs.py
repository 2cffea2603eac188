#!/usr/bin/env python3
"""Runs of the real program that end before the result window: a cancelled dialog,
a path too long for the dialog's buffer, a refused file, or no display at all.
Each ends with status 255, prints exactly what it must, and leaves the new
user's home as it was, also with no runtime folder for the toolkit to use. A
display that cannot show true colour counts as none: an 8-bit PseudoColor
screen, on which GTK would draw the dialog and the window black, or a
DirectColor one; a 16-bit TrueColor screen shows the dialog."""
import os
import shlex
from dataclasses import dataclass
from pathlib import Path

from bitmaps import write_bitmap
from expected_output import FAILURE_STATUS, cp932, loaded_lines
from program_texts import NAME_LINE, NO_DISPLAY, NOT_32_BIT
import program_run
from program_run import CANCEL, Case, ProgramRun, expect_equal, through_pipes
from test_home import changed_entries, home_state


def cancel_first(folder):
    return [CANCEL], b"", b""


def cancel_second(folder):
    image = folder / "first.bmp"
    write_bitmap(image, 8, 2, lambda x, y: (30 * x, 100 * y, 7))
    return [image, CANCEL], loaded_lines([image]), b""


def image_with_path_of(length, folder):
    """A small bitmap in a folder of its own, named so that its full path is length
    bytes long."""
    name = "x.bmp"
    padding = length - len(os.fsencode(folder)) - len(f"//{name}")
    image = folder / ("d" * padding) / name
    image.parent.mkdir()
    write_bitmap(image, 4, 1, lambda x, y: (x, 2 * x, 3 * x))
    assert len(os.fsencode(image)) == length
    return image


def path_of_255_bytes(folder):
    """The dialog's buffer holds 256 bytes: the longest path that fits and its
    terminator."""
    image = image_with_path_of(255, folder)
    return [image, CANCEL], loaded_lines([image]), b""


def path_of_256_bytes(folder):
    """One byte too many: the dialog yields nothing, as if cancelled."""
    return [image_with_path_of(256, folder)], b"", b""


def not_32_bit(folder):
    """24 bits a pixel and 6 pixels wide: the depth is checked before the width."""
    image = folder / "depth24.bmp"
    write_bitmap(image, 6, 4, lambda x, y: (40 * x, 60 * y, 90), bits=24)
    return [image], cp932(NAME_LINE.format("depth24.bmp")), cp932(NOT_32_BIT)


def no_display(folder):
    """Started where there is no display, as from a console or an ssh session
    without X forwarding: no dialog, and one line that says why."""
    return [], b"", cp932(NO_DISPLAY)


def display_without_true_colour(folder):
    """A display whose colours come from a table: no dialog, the same line as for
    no display at all."""
    return [], b"", cp932("エラー：ディスプレイを開けません.\n")


@dataclass(frozen=True, kw_only=True)
class FailedRun(Case):
    # scratch folder -> the dialogs' answers, the expected standard
    # output and the expected standard error
    answers_and_output: object
    # False: no display to connect to and no XDG_RUNTIME_DIR: neither DISPLAY nor
    # WAYLAND_DISPLAY set, or DISPLAY naming absent_display, which no server serves.
    display: bool = True
    absent_display: str = ""
    through_pipes: bool = False  # standard output and error through pipes, not to files
    # The session's own services keep their files in its runtime folder, so that
    # what the home shows afterwards is the program's doing alone.
    runtime_folder: bool = True


CASES = {
    "cancel_first_dialog": FailedRun(answers_and_output=cancel_first),
    "cancel_second_dialog": FailedRun(answers_and_output=cancel_second),
    "path_of_255_bytes": FailedRun(answers_and_output=path_of_255_bytes),
    "path_of_256_bytes": FailedRun(answers_and_output=path_of_256_bytes),
    "not_32_bit": FailedRun(answers_and_output=not_32_bit),
    # Files and pipes get the code page 932 bytes in a UTF-8 locale too.
    "not_32_bit_in_c_utf8": FailedRun(answers_and_output=not_32_bit, lang="C.UTF-8"),
    "not_32_bit_through_pipes_in_ja_jp_utf8": FailedRun(answers_and_output=not_32_bit,
                                                        lang="ja_JP.UTF-8", through_pipes=True),
    "no_display": FailedRun(answers_and_output=no_display, display=False),
    "no_display_in_c_utf8": FailedRun(answers_and_output=no_display, display=False,
                                      lang="C.UTF-8"),
    "no_display_through_pipes_in_ja_jp_utf8": FailedRun(
        answers_and_output=no_display, display=False, lang="ja_JP.UTF-8", through_pipes=True),
    "display_that_does_not_exist": FailedRun(answers_and_output=no_display, display=False,
                                             absent_display=":65000"),
    "pseudo_color_display": FailedRun(answers_and_output=display_without_true_colour,
                                      screen="1280x1024x8"),
    "direct_color_display": FailedRun(answers_and_output=display_without_true_colour,
                                      visual_class="DirectColor"),
    "cancel_on_16_bit_display": FailedRun(answers_and_output=cancel_first,
                                          screen="1280x1024x16"),
}


def without_display(program, folder, absent_display):
    """A script that starts program with no display to connect to, nor a runtime
    folder, as from a console, an ssh session without X forwarding, or env -i."""
    script = folder / "without-display"
    display = f"DISPLAY={shlex.quote(absent_display)}\nexport DISPLAY\n" if absent_display else ""
    script.write_text("#!/bin/sh\nunset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR\n" + display +
                      f"exec {shlex.quote(str(program))}\n")
    script.chmod(0o755)
    return script


def failed_run(desktop, case, program, source):
    folder = desktop.work / "images"
    folder.mkdir()
    answers, stdout, stderr = case.answers_and_output(folder)
    home = Path(desktop.env["HOME"])
    home_before = home_state(home)
    # The program starts in the folder of the files it is to choose.
    files = [answer for answer in answers if answer is not CANCEL]
    if not case.display:
        program = without_display(program, desktop.work, case.absent_display)
    if case.through_pipes:
        program = through_pipes(program, desktop.work)
    run = ProgramRun(desktop, program, files[0].parent if files else folder)
    for answer in answers:
        run.answer_dialog(answer)
    expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
    expect_equal("standard output", run.stdout(), stdout)
    expect_equal("standard error", run.stderr(), stderr)
    run.expect_terminal_unchanged()
    expect_equal("what the run changed in the home", changed_entries(home_before, home_state(home)),
                 [])


if __name__ == "__main__":
    program_run.main(CASES, failed_run)
