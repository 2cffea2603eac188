"""The open-file dialog as its accessibility tree shows it: the names in its list,
its buttons and its filter menu, and where on the screen each lies, so that a test
reads what a person sees and points the mouse where a person would."""
import os

from checks import expect
from desktop import wait_for


def accessibility(desktop):
    """The accessibility library (Atspi), started on desktop's display and session
    bus; it finds its bus through these when it starts."""
    os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                      DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


def display_name(name):
    """The name as the dialog shows it: GTK puts U+FFFD for each byte that is not
    UTF-8, and then says so."""
    shown = os.fsencode(name).decode("utf-8", errors="replace")
    return shown + " (invalid encoding)" if "\ufffd" in shown else shown


def accessibles_in_role(accessible, role):
    if accessible is None:
        return  # a part the dialog took away while the tree was read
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


def wait_for_listing(atspi, names):
    """Waits until the dialog's list shows exactly names (as the file system spells
    them), and returns what listed_names returns."""
    expected = {display_name(name) for name in names}
    seen = None

    def lists_expected():
        nonlocal seen
        from gi.repository import GLib
        try:
            seen = listed_names(atspi)
        except GLib.Error:
            return None  # the dialog replaced a part of its tree while it was read
        return seen if seen is not None and set(seen) == expected else None

    return wait_for(f"the dialog to list {sorted(expected)}", lists_expected,
                    lambda: f"it lists {sorted(seen) if seen is not None else 'no table'}")


def location_text(atspi):
    """The text of the entry that has the focus, the location bar's once it is
    open, and the offset in it where what the bar has completed (the selected
    part) begins, or where the cursor stands; or None when no entry has it."""
    from gi.repository import GLib

    def typed_part(entry):
        if atspi.Text.get_n_selections(entry) > 0:
            return atspi.Text.get_selection(entry, 0).start_offset
        return atspi.Text.get_caret_offset(entry)

    try:
        texts = [(atspi.Text.get_text(entry, 0, -1), typed_part(entry))
                 for entry in accessibles_in_role(atspi.get_desktop(0), atspi.Role.TEXT)
                 if entry.get_state_set().contains(atspi.StateType.FOCUSED)]
    except GLib.Error:
        return None  # the dialog replaced a part of its tree while it was read
    return texts[0] if len(texts) == 1 else None


def wait_for_location_text(atspi, text, typed=None):
    """Waits until the location bar holds text, which the dialog has then taken
    in (typed, pasted or completed); when typed is given, with all but its first
    typed characters completed by the bar."""
    seen = None

    def holds_text():
        nonlocal seen
        seen = location_text(atspi)
        return seen is not None and seen[0] == text and typed in (None, seen[1])

    wait_for(f"the location bar to hold {text!r}", holds_text,
             lambda: f"it holds {seen[0]!r}, typed up to {seen[1]}" if seen else "no text")


def filter_names(atspi):
    return [box.get_name() for box in accessibles_in_role(atspi.get_desktop(0),
                                                          atspi.Role.COMBO_BOX)]


def center(atspi, accessible, what):
    """Where on the screen the middle of accessible lies."""
    box = atspi.Component.get_extents(accessible, atspi.CoordType.SCREEN)
    expect(box.width > 0 and box.height > 0, f"{what} is not shown")
    return box.x + box.width // 2, box.y + box.height // 2


def listed_file(atspi, listed, name):
    """Where the dialog shows name in its list (listed: from wait_for_listing)."""
    return center(atspi, listed[display_name(name)], f"{name!r} in the list")


def the_button(atspi, name):
    """The accessible of the dialog's one button of that name (its label without
    the mnemonic's underline)."""
    from gi.repository import GLib
    found = []

    def one_found():
        nonlocal found
        try:
            found = [each for each in accessibles_in_role(atspi.get_desktop(0),
                                                          atspi.Role.PUSH_BUTTON)
                     if each.get_name() == name]
        except GLib.Error:
            return None  # the dialog replaced a part of its tree while it was read
        return len(found) == 1

    wait_for(f"one button named {name!r}", one_found,
             lambda: f"{len(found)} buttons are named {name!r}")
    return found[0]


def button(atspi, name):
    """Where the dialog's button of that name is shown."""
    return center(atspi, the_button(atspi, name), f"the button {name!r}")


def button_sensitive(atspi, name):
    """Whether the dialog's button of that name can be pressed."""
    return the_button(atspi, name).get_state_set().contains(atspi.StateType.SENSITIVE)
