#!/usr/bin/env python3
"""The open-file dialog's one filter: its name, and that the dialog lists exactly
the files whose names "*.bmp" matches, in any case of letters, as Windows matches
it, whatever the encoding of the name. A typed path passes by the filter, so the
test reads what the dialog shows through the accessibility tree, and picks a file
from that list with the mouse, as a person would; so too a name that holds
control characters, which a terminal is shown written out and a file is given
as they are."""
import os
import re
from dataclasses import dataclass, field

from bitmaps import write_bitmap
from dialog_view import accessibility, filter_names, listed_file, wait_for_listing
from desktop import wait_for
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, Case, ProgramRun, expect_equal

FILTER_NAME = "BMPファイル(*.bmp)"


def cp932_name(text):
    """A file name as a Japanese Windows spells it, as Python holds such bytes."""
    return os.fsdecode(text.encode("cp932"))


# 表 is 0x95 0x5C and 示 0x8E 0xA6: not UTF-8.
SHIFT_JIS_BMP = cp932_name("表示.bmp")
# An escape sequence that sets the terminal's title, and U+009B, the C1 control
# that a terminal may take for the start of one (CSI).
TITLE_SETTING_BMP = "e\x1b]2;PWNED\x07.bmp"
C1_CSI_BMP = "x\x9b31mred.bmp"


@dataclass(frozen=True, kw_only=True)
class FilterCase(Case):
    listed: dict = field(default_factory=dict)  # file name -> whether the dialog lists it
    picked: str = None  # picked from the first dialog's list; none: that dialog is cancelled
    typed: str = None   # then typed into the second dialog
    # When given, standard output goes to the terminal, which must show the
    # picked name so.
    shown_as: str = None


CASES = {
    "bmp_files_only": FilterCase(listed={
        "rings.bmp": True,
        "PHOTO.BMP": True,
        "Mixed.Bmp": True,
        "notes.txt": False,
        "old.bmp.txt": False,
        "bmp": False,
    }),
    "shift_jis_name_from_list": FilterCase(listed={
        SHIFT_JIS_BMP: True,
        cp932_name("表示.txt"): False,
        "STRIPES.BMP": True,
        "notes.txt": False,
    }, picked=SHIFT_JIS_BMP, typed="STRIPES.BMP"),
    "title_setting_name_on_terminal": FilterCase(
        listed={TITLE_SETTING_BMP: True, "STRIPES.BMP": True}, picked=TITLE_SETTING_BMP,
        typed="STRIPES.BMP", shown_as="e\\033]2;PWNED\\a.bmp", lang="C.UTF-8"),
    "c1_control_in_name_on_terminal": FilterCase(
        listed={C1_CSI_BMP: True, "STRIPES.BMP": True}, picked=C1_CSI_BMP,
        typed="STRIPES.BMP", shown_as="x\\302\\23331mred.bmp", lang="C.UTF-8"),
    "title_setting_name_to_file": FilterCase(
        listed={TITLE_SETTING_BMP: True, "STRIPES.BMP": True}, picked=TITLE_SETTING_BMP,
        typed="STRIPES.BMP", lang="C.UTF-8"),
}


def pick_from_list(desktop, atspi, listed, name):
    """Double-clicks the name where the dialog shows it."""
    desktop.double_click(*listed_file(atspi, listed, name))


def expect_name_shown(desktop, shown, title):
    """The terminal shows the first name line with the name written out, and keeps
    the title it had before the run."""
    line = re.compile(r"^ファイル名 = \[(.*)\]$", re.MULTILINE)
    wait_for("the name lines on the terminal",
             lambda: len(line.findall(desktop.terminal_text())) == 2,
             lambda: "it shows\n" + desktop.terminal_text().rstrip())
    expect_equal("the first name as the terminal shows it",
                 line.findall(desktop.terminal_text())[0], shown)
    expect_equal("the terminal's title", desktop.terminal_title(), title)


def dialog_filter(desktop, case, program, source):
    folder = desktop.work / "listed"
    folder.mkdir()
    # Each a bitmap of the same size, so that a decoy is told apart by its name only.
    for name in case.listed:
        write_bitmap(folder / name, 8, 4, lambda x, y: (32 * x, 64 * y, 128))
    atspi = accessibility(desktop)
    title = desktop.terminal_title()
    run = ProgramRun(desktop, program, folder, stdout_on_terminal=case.shown_as is not None)
    listed = wait_for_listing(atspi, [name for name, shown in case.listed.items() if shown])
    expect_equal("the dialog's filter menu", filter_names(atspi), [FILTER_NAME])
    if case.picked is None:
        run.answer_dialog(CANCEL)
        expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
        return
    run.next_dialog()
    pick_from_list(desktop, atspi, listed, case.picked)
    run.answer_dialog(folder / case.typed)
    run.result_window()
    if case.shown_as is not None:
        expect_name_shown(desktop, case.shown_as, title)
    desktop.press_in_terminal("Enter")
    run.expect_complete_run([folder / case.picked, folder / case.typed])


if __name__ == "__main__":
    program_run.main(CASES, dialog_filter)
