#!/usr/bin/env python3
"""The open-file dialog's one filter: its name, and that the dialog lists exactly
the files whose names "*.bmp" matches, in any case of letters, as Windows matches
it, whatever the encoding of the name. A typed path passes by the filter, so the
test reads what the dialog shows through the accessibility tree, and picks a file
from that list with the mouse, as a person would."""
import os
from dataclasses import dataclass, field

from bitmaps import write_bitmap
from desktop import wait_for
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, Case, ProgramRun, expect, expect_equal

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


def display_name(name):
    """The name as the dialog shows it: GTK puts U+FFFD for each byte that is not
    UTF-8, and then says so."""
    shown = os.fsencode(name).decode("utf-8", errors="replace")
    return shown + " (invalid encoding)" if "\ufffd" in shown else shown


def accessibles_in_role(accessible, role):
    if accessible.get_role() == role:
        yield accessible
    for index in range(accessible.get_child_count()):
        yield from accessibles_in_role(accessible.get_child_at_index(index), role)


def listed_names(atspi):
    """The names in the Name column of the dialog's table "Files", each with the
    accessible that shows it; GTK gives each name cell two parts, the icon
    (unnamed) and the name."""
    tables = accessibles_in_role(atspi.get_desktop(0), atspi.Role.TABLE)
    table = next((table for table in tables if table.get_name() == "Files"), None)
    if table is None:
        return None
    names = {}
    for row in range(atspi.Table.get_n_rows(table)):
        cell = atspi.Table.get_accessible_at(table, row, 0)
        for part in (cell.get_child_at_index(i) for i in range(cell.get_child_count())):
            if part.get_name():
                names[part.get_name()] = part
    return names


def pick_from_list(desktop, atspi, listed, name):
    """Double-clicks the name where the dialog shows it."""
    box = atspi.Component.get_extents(listed[display_name(name)], atspi.CoordType.SCREEN)
    expect(box.width > 0 and box.height > 0, f"{name!r} is listed but not shown")
    desktop.double_click(box.x + box.width // 2, box.y + box.height // 2)


def dialog_filter(desktop, case, program, source):
    folder = desktop.work / "listed"
    folder.mkdir()
    # Each a bitmap of the same size, so that a decoy is told apart by its name only.
    for name in case.listed:
        write_bitmap(folder / name, 8, 4, lambda x, y: (32 * x, 64 * y, 128))
    # The accessibility library finds its bus through these when it starts.
    os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                      DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    run = ProgramRun(desktop, program, folder)
    expected = {display_name(name) for name, listed in case.listed.items() if listed}
    seen = None

    def lists_expected():
        nonlocal seen
        try:
            seen = listed_names(Atspi)
        except GLib.Error:
            return None  # the dialog replaced a part of its tree while it was read
        return seen if seen is not None and set(seen) == expected else None

    listed = wait_for(f"the dialog to list {sorted(expected)}", lists_expected,
                      lambda: f"it lists {sorted(seen) if seen is not None else 'no table'}")
    filters = [box.get_name() for box in accessibles_in_role(Atspi.get_desktop(0),
                                                              Atspi.Role.COMBO_BOX)]
    expect_equal("the dialog's filter menu", filters, [FILTER_NAME])
    if case.picked is None:
        run.answer_dialog(CANCEL)
        expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
        return
    run.next_dialog()
    pick_from_list(desktop, Atspi, listed, case.picked)
    run.answer_dialog(folder / case.typed)
    run.result_window()
    desktop.press_in_terminal("Enter")
    run.expect_complete_run([folder / case.picked, folder / case.typed])


if __name__ == "__main__":
    program_run.main(CASES, dialog_filter)
