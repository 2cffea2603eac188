#!/usr/bin/env python3
"""The open-file dialog's one filter: its name, and that the dialog lists exactly
the files whose names "*.bmp" matches, in any case of letters, as Windows matches
it, whatever the encoding of the name. A typed path passes by the filter, so the
test reads what the dialog shows through the accessibility tree, and picks a file
from that list with the mouse, as a person would."""
import os
from dataclasses import dataclass, field

from bitmaps import write_bitmap
from dialog_view import accessibility, filter_names, listed_file, wait_for_listing
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, Case, ProgramRun, expect_equal

FILTER_NAME = "BMPファイル(*.bmp)"


def cp932_name(text):
    """A file name as a Japanese Windows spells it, as Python holds such bytes."""
    return os.fsdecode(text.encode("cp932"))


# 表 is 0x95 0x5C and 示 0x8E 0xA6: not UTF-8.
SHIFT_JIS_BMP = cp932_name("表示.bmp")


@dataclass(frozen=True, kw_only=True)
class FilterCase(Case):
    listed: dict = field(default_factory=dict)  # file name -> whether the dialog lists it
    picked: str = None  # picked from the first dialog's list; none: that dialog is cancelled
    typed: str = None   # then typed into the second dialog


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
}


def pick_from_list(desktop, atspi, listed, name):
    """Double-clicks the name where the dialog shows it."""
    desktop.double_click(*listed_file(atspi, listed, name))


def dialog_filter(desktop, case, program, source):
    folder = desktop.work / "listed"
    folder.mkdir()
    # Each a bitmap of the same size, so that a decoy is told apart by its name only.
    for name in case.listed:
        write_bitmap(folder / name, 8, 4, lambda x, y: (32 * x, 64 * y, 128))
    atspi = accessibility(desktop)
    run = ProgramRun(desktop, program, folder)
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
    desktop.press_in_terminal("Enter")
    run.expect_complete_run([folder / case.picked, folder / case.typed])


if __name__ == "__main__":
    program_run.main(CASES, dialog_filter)
