#!/usr/bin/env python3
"""The ways a person answers the open-file dialog, and what each answer means: a
path typed and ended with keypad Enter; a file in the list chosen with Return;
Open clicked after a typed path or after a file picked in the list; Open's
mnemonic (Alt+O); a typed folder, which opens that folder in the dialog and keeps
it open; a typed name of no existing file, which keeps the dialog open; Return, or
a click on Open, after Ctrl+V but before the pasted text has come; and a click on
Cancel. Return after a typed or pasted path, a double-click in the list
and Escape are the other cases' ways (test_complete_runs.py, test_dialog_filter.py,
test_failed_runs.py). The first dialog is answered the case's way, the second by
a typed path; the run's output tells which file each dialog yielded."""
import time
from dataclasses import dataclass

from bitmaps import write_bitmap
from checks import expect, expect_equal
from dialog_view import accessibility, button, listed_file, wait_for_listing
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, DIALOG, Case, ProgramRun

FILES = ("first.bmp", "second.bmp")
FOLDER = "more"             # a folder beside them, holding THIRD
THIRD = "third.bmp"
MISSING = "missing.bmp"     # no such file
# What the dialog does with an answer that it refuses happens within this long; a
# dialog still open after it has kept the answer from the program.
REFUSAL_SECONDS = 1.0


class Answering:
    """What a way of answering works with: the desktop, the accessibility library,
    the run, the folder of the files, and the dialog's window."""

    def __init__(self, desktop, atspi, run, folder, dialog):
        self.desktop, self.atspi, self.run, self.folder, self.dialog = (
            desktop, atspi, run, folder, dialog)

    def type_path(self, path):
        self.desktop.type_text(str(path))  # its leading "/" opens the location bar

    def listing(self):
        return wait_for_listing(self.atspi, [*FILES, FOLDER])

    def click_in_list(self, name):
        self.desktop.click(*listed_file(self.atspi, self.listing(), name))

    def click_button(self, name):
        self.desktop.click(*button(self.atspi, name))

    def expect_dialog_still_open(self, after):
        """The dialog took the answer and stayed: the same dialog is shown, no other,
        and the program has not ended."""
        time.sleep(REFUSAL_SECONDS)
        expect_equal(f"the dialogs shown after {after}",
                     self.desktop.visible_windows(*DIALOG), [self.dialog])
        expect(not (self.desktop.work / "status").exists(),
               f"the program ended after {after}")


def typed_path_and_keypad_enter(answering):
    answering.type_path(answering.folder / FILES[0])
    answering.desktop.press("KP_Enter")
    return answering.folder / FILES[0]


def return_on_file_in_list(answering):
    answering.click_in_list(FILES[0])
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


def open_clicked_after_typed_path(answering):
    answering.type_path(answering.folder / FILES[0])
    answering.click_button("Open")
    return answering.folder / FILES[0]


def open_clicked_after_picked_file(answering):
    answering.click_in_list(FILES[0])
    answering.click_button("Open")
    return answering.folder / FILES[0]


def open_mnemonic_after_typed_path(answering):
    answering.type_path(answering.folder / FILES[0])
    answering.desktop.press("alt+o")
    return answering.folder / FILES[0]


def typed_folder(answering):
    """The dialog opens the folder and lists what it holds; a bare name typed into
    the location bar then names a file of that folder."""
    answering.type_path(answering.folder / FOLDER)
    answering.desktop.press("Return")
    wait_for_listing(answering.atspi, [THIRD])
    answering.desktop.press("ctrl+l")
    answering.desktop.type_text(THIRD)
    answering.desktop.press("Return")
    return answering.folder / FOLDER / THIRD


def typed_missing_name(answering):
    """OFN_FILEMUSTEXIST: the dialog keeps a name of no file, and then takes a file."""
    answering.type_path(answering.folder / MISSING)
    answering.desktop.press("Return")
    answering.expect_dialog_still_open(f"Return on {MISSING}")
    answering.desktop.press("ctrl+a")  # the whole path, which typing replaces
    answering.type_path(answering.folder / FILES[0])
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


def answered_before_the_paste_lands(answer, into_location_bar=True):
    """A path pasted, into the location bar or, with the focus in the list, into
    the dialog, which opens its location bar with it; and the dialog answered
    before the clipboard's owner has given the program the text: the answer is
    for the pasted path."""
    def way(answering):
        if into_location_bar:
            answering.desktop.press("ctrl+l")
        answering.desktop.paste_text(str(answering.folder / FILES[0]),
                                     meanwhile=lambda: answer(answering))
        return answering.folder / FILES[0]
    return way


def cancel_clicked(answering):
    answering.listing()  # the button is laid out by the time the list shows
    answering.click_button("Cancel")
    return CANCEL


@dataclass(frozen=True, kw_only=True)
class AnswerCase(Case):
    answer: object  # Answering -> the file the first dialog yields, or CANCEL


CASES = {name: AnswerCase(answer=answer) for name, answer in {
    "keypad_enter": typed_path_and_keypad_enter,
    "return_on_file_in_list": return_on_file_in_list,
    "open_clicked_after_typed_path": open_clicked_after_typed_path,
    "open_clicked_after_picked_file": open_clicked_after_picked_file,
    "open_mnemonic": open_mnemonic_after_typed_path,
    "typed_folder": typed_folder,
    "typed_missing_name": typed_missing_name,
    "return_before_the_paste_lands": answered_before_the_paste_lands(
        lambda answering: answering.desktop.press("Return")),
    "open_clicked_before_the_paste_lands": answered_before_the_paste_lands(
        lambda answering: answering.click_button("Open")),
    "return_before_the_paste_into_the_list_lands": answered_before_the_paste_lands(
        lambda answering: answering.desktop.press("Return"), into_location_bar=False),
    "cancel_clicked": cancel_clicked,
}.items()}


def make_files(folder):
    (folder / FOLDER).mkdir(parents=True)
    for index, path in enumerate([folder / FILES[0], folder / FILES[1],
                                  folder / FOLDER / THIRD]):
        write_bitmap(path, 8, 4, lambda x, y: (40 * index, 30 * x, 60 * y))


def dialog_answer(desktop, case, program, source):
    folder = desktop.work / "images"
    make_files(folder)
    atspi = accessibility(desktop)
    run = ProgramRun(desktop, program, folder)
    dialog = run.next_dialog()
    first = case.answer(Answering(desktop, atspi, run, folder, dialog))
    if first is CANCEL:
        expect_equal("the exit status", run.exit_status(), FAILURE_STATUS)
        expect_equal("standard output", run.stdout(), b"")
        expect_equal("standard error", run.stderr(), b"")
        run.expect_terminal_unchanged()
        return
    run.answer_dialog(folder / FILES[1])
    run.result_window()
    desktop.press_in_terminal("Enter")
    run.expect_complete_run([first, folder / FILES[1]])


if __name__ == "__main__":
    program_run.main(CASES, dialog_answer)
