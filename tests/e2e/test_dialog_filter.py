#!/usr/bin/env python3
"""The open-file dialog's one filter: its name, and that the dialog lists only the
files that "*.bmp" matches, in any case of letters, as Windows matches it. A
typed path passes by the filter, so the test reads what the dialog shows through
the accessibility tree."""
import os

from desktop import wait_for
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, Case, ProgramRun, expect_equal

# A file of each name is made in the folder the dialog opens in.
LISTED = {
    "rings.bmp": True,
    "PHOTO.BMP": True,
    "Mixed.Bmp": True,
    "notes.txt": False,
    "old.bmp.txt": False,
    "bmp": False,
}
FILTER_NAME = "BMPファイル(*.bmp)"
CASES = {"bmp_files_only": Case()}


def accessibles_in_role(accessible, role):
    if accessible.get_role() == role:
        yield accessible
    for index in range(accessible.get_child_count()):
        yield from accessibles_in_role(accessible.get_child_at_index(index), role)


def listed_names(atspi):
    """The names in the Name column of the dialog's table "Files"; GTK gives each
    name cell two parts, the icon (unnamed) and the name."""
    tables = accessibles_in_role(atspi.get_desktop(0), atspi.Role.TABLE)
    table = next((table for table in tables if table.get_name() == "Files"), None)
    if table is None:
        return None
    names = set()
    for row in range(atspi.Table.get_n_rows(table)):
        cell = atspi.Table.get_accessible_at(table, row, 0)
        parts = (cell.get_child_at_index(i).get_name() for i in range(cell.get_child_count()))
        names.update(part for part in parts if part)
    return names


def dialog_filter(desktop, case, program, source):
    folder = desktop.work / "listed"
    folder.mkdir()
    for name in LISTED:
        (folder / name).write_bytes(b"BM")
    # The accessibility library finds its bus through these when it starts.
    os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                      DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    run = ProgramRun(desktop, program, folder)
    expected = {name for name, listed in LISTED.items() if listed}
    seen = None

    def lists_expected():
        nonlocal seen
        try:
            seen = listed_names(Atspi)
        except GLib.Error:
            return False  # the dialog replaced a part of its tree while it was read
        return seen == expected

    wait_for(f"the dialog to list {sorted(expected)}", lists_expected,
             lambda: f"it lists {sorted(seen) if seen is not None else 'no table'}")
    filters = [box.get_name() for box in accessibles_in_role(Atspi.get_desktop(0),
                                                              Atspi.Role.COMBO_BOX)]
    expect_equal("the dialog's filter menu", filters, [FILTER_NAME])
    run.answer_dialog(CANCEL)
    expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)


if __name__ == "__main__":
    program_run.main(CASES, dialog_filter)
