#!/usr/bin/env python3
"""The ways a person answers the open-file dialog, and what each answer means: a
path typed and ended with keypad Enter; a file in the list chosen with Return;
Open clicked after a typed path or after a file picked in the list; Open's
mnemonic (Alt+O); a typed folder, which opens that folder in the dialog and keeps
it open; a typed name of no existing file, which keeps the dialog open; Return, or
a click on Open, after Ctrl+V but before the pasted text has come; a path pasted
over a selected text, a name typed after a pasted folder, and Ctrl+V with nothing
on the clipboard; Return after a name that two names in the folder begin with, once
the location bar's completion has had time to list them, and a path typed into a
location bar just emptied, while Open would be insensitive; and a click on
Cancel. Return after a typed or pasted path, a double-click in the list
and Escape are the other cases' ways (test_complete_runs.py, test_dialog_filter.py,
test_failed_runs.py). The first dialog is answered the case's way, the second by
a typed path; the run's output tells which file each dialog yielded."""
import os
import signal
import time
from dataclasses import dataclass

from bitmaps import write_bitmap
from checks import expect, expect_equal
from dialog_view import (accessibility, button, button_sensitive, listed_file,
                         wait_for_listing, wait_for_location_text)
from expected_output import FAILURE_STATUS
import program_run
from program_run import CANCEL, DIALOG, Case, ProgramRun, program_process

FILES = ("first.bmp", "second.bmp")
FOLDER = "more"             # a folder beside them, holding THIRD
THIRD = "third.bmp"
MISSING = "missing.bmp"     # no such file
PAIR = "pair"               # a folder beside them, holding TWINS
TWINS = ("twin.bmp", "twin.bmp.bmp")  # the first name begins the second
# The location bar's completion lists the names that match once typing has paused
# this long (GTK's own 300 ms, and more); the chooser looks at what the bar holds
# within the longer of the two.
COMPLETION_PAUSE_SECONDS = 0.5
LOCATION_PAUSE_SECONDS = 1.0
# What the dialog does with an answer that it refuses happens within this long; a
# dialog still open after it has kept the answer from the program.
REFUSAL_SECONDS = 1.0


class Answering:
    """What a way of answering works with: the desktop, the accessibility library,
    the run, the folder of the files, and the dialog's window."""

    def __init__(self, desktop, atspi, run, folder, dialog, program):
        self.desktop, self.atspi, self.run, self.folder, self.dialog, self.program = (
            desktop, atspi, run, folder, dialog, program)

    def type_path(self, path):
        self.desktop.type_text(str(path))  # its leading "/" opens the location bar

    def listing(self):
        return wait_for_listing(self.atspi, [*FILES, FOLDER, PAIR])

    def click_in_list(self, name):
        self.desktop.click(*listed_file(self.atspi, self.listing(), name))

    def click_button(self, name):
        self.desktop.click(*button(self.atspi, name))

    def stop_program_for(self, seconds):
        """Stops the program for seconds and continues it, then waits for an answer
        from it: what it had set to happen within seconds of the last event it had
        taken has happened by then, however busy the machine."""
        program = program_process(self.desktop, self.program)
        os.kill(program, signal.SIGSTOP)
        try:
            time.sleep(seconds)
        finally:
            os.kill(program, signal.SIGCONT)
        button_sensitive(self.atspi, "Open")  # any answer: it has been through its loop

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


def pasted_over_selected_text(answering):
    """The pasted text replaces what is selected."""
    answering.type_path(answering.folder / "typed-before")
    answering.desktop.press("ctrl+a")
    answering.desktop.paste_text(str(answering.folder / FILES[0]))
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


def typed_after_a_paste(answering):
    """Once the pasted folder shows in the location bar, what is typed goes after it."""
    folder = f"{answering.folder}/"
    answering.desktop.press("ctrl+l")
    answering.desktop.paste_text(folder)
    wait_for_location_text(answering.atspi, folder)
    answering.desktop.type_text(FILES[0])
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


def pasted_from_empty_clipboard(answering):
    """Nothing owns the clipboard: Ctrl+V puts nothing in, and the dialog goes on."""
    answering.desktop.press("ctrl+l")
    answering.desktop.press("ctrl+v")
    answering.type_path(answering.folder / FILES[0])
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


def return_after_completion_pause(answering):
    """The location bar completes a typed folder to the beginning its names share,
    TWINS[0], once it has read the folder. GTK would also list the two names in a
    window below the bar once typing pauses, and that list, while it shows, takes
    keys and the mouse: a name picked in it takes the Return meant for the dialog.
    The program lists nothing there. It is stopped for the completion's pause after
    the last change, so that the pause has passed before it looks again, however
    busy the machine."""
    pair, twin = answering.folder / PAIR, str(answering.folder / PAIR / TWINS[0])
    answering.type_path(f"{pair}/t")
    wait_for_location_text(answering.atspi, twin)
    # Once the folder is read: a key after it, which the bar completes at once
    # (what it completes is selected), and the pause after that key.
    answering.desktop.type_text("w")
    wait_for_location_text(answering.atspi, twin, typed=len(f"{pair}/tw"))
    answering.stop_program_for(COMPLETION_PAUSE_SECONDS)
    expect_equal("the program's windows shown after the completion's pause",
                 answering.desktop.visible_windows("--class", "^Xorbench$"), [answering.dialog])
    answering.desktop.press("Return")
    return pair / TWINS[0]


def typed_into_emptied_location_bar(answering):
    """GTK makes Open insensitive once the chooser has seen an empty location bar,
    and a Return that comes before it has looked at the next key typed there is
    dropped. Open stays sensitive, so the path typed next is answered at once."""
    answering.type_path(answering.folder / MISSING)
    answering.desktop.press("ctrl+a", "BackSpace")
    wait_for_location_text(answering.atspi, "")
    answering.stop_program_for(LOCATION_PAUSE_SECONDS)
    expect(button_sensitive(answering.atspi, "Open"),
           "Open is insensitive while the location bar is empty")
    answering.type_path(answering.folder / FILES[0])
    answering.desktop.press("Return")
    return answering.folder / FILES[0]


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
    "pasted_over_selected_text": pasted_over_selected_text,
    "typed_after_a_paste": typed_after_a_paste,
    "pasted_from_empty_clipboard": pasted_from_empty_clipboard,
    "return_after_completion_pause": return_after_completion_pause,
    "typed_into_emptied_location_bar": typed_into_emptied_location_bar,
    "cancel_clicked": cancel_clicked,
}.items()}


def make_files(folder):
    (folder / FOLDER).mkdir(parents=True)
    (folder / PAIR).mkdir()
    for index, path in enumerate([folder / FILES[0], folder / FILES[1],
                                  folder / FOLDER / THIRD,
                                  *(folder / PAIR / twin for twin in TWINS)]):
        write_bitmap(path, 8, 4, lambda x, y: (40 * index, 30 * x, 60 * y))


def dialog_answer(desktop, case, program, source):
    folder = desktop.work / "images"
    make_files(folder)
    atspi = accessibility(desktop)
    run = ProgramRun(desktop, program, folder)
    dialog = run.next_dialog()
    first = case.answer(Answering(desktop, atspi, run, folder, dialog, program))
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
