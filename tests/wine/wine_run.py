"""One run of the Windows program under Wine, started from the shell in a desktop's
terminal, its dialogs answered as a person would answer them, and the texts it
prints: code page 932 bytes, with the text streams' CRLF line ends, the chosen
files' names in the ANSI code page."""
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

# The desktop, the bitmaps and the screenshots are those of the end-to-end tests
# of the Linux program.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

from bitmaps import dimensions  # noqa: E402
from checks import expect, expect_equal, exit_status_written  # noqa: E402
from desktop import WAIT_SECONDS, CheckFailed, wait_for  # noqa: E402
from program_texts import (COUNT_LINE, FAILURE_STATUS, NAME_LINE, PROMPT,  # noqa: E402,F401
                           SIZE_LINE)
from wine_session import ANSI_CODE_PAGES, JAPANESE, WESTERN, wine_environment  # noqa: E402

# The open-file dialog's default title in each locale.
DIALOG_TITLES = {JAPANESE: "開く", WESTERN: "Open"}
RESULT_TITLE = "表示ウィンドウ"
WINDOWS_CLASS = "xorbench.exe"  # the class Wine gives the program's windows on X
CANCEL = None  # the answer that cancels a dialog
COMMAND_PROMPT = "cmd "  # begins a redirection made by the command prompt, cmd /c
CONSOLE_INPUT = "console input"  # standard output as the console's input handle


def windows_text(text):
    """The bytes a Windows text stream writes for text: code page 932, CRLF."""
    return text.replace("\n", "\r\n").encode("cp932")


def ansi_title(text, locale):
    """What a title given to an ANSI entry point as code page 932 bytes shows as in
    the locale: the same bytes read in its ANSI code page."""
    return text.encode("cp932").decode(ANSI_CODE_PAGES[locale])


def ansi_name(name, locale):
    """The bytes of a file name in the locale's ANSI code page, as the program
    prints them to a file: each UTF-16 unit that code page lacks is its default
    character, ?, never a look-alike."""
    code_page = ANSI_CODE_PAGES[locale]
    encoded = b""
    for character in name:
        try:
            encoded += character.encode(code_page)
        except UnicodeEncodeError:
            encoded += b"?" * (len(character.encode("utf-16-le")) // 2)
    return encoded


COUNT = "\0count\0"  # stands for the count's digits in a printed text
NAME = "\0name\0"    # encloses a file's name in a printed text


def loaded_text(folder, *names):
    """The name and size lines that loading the named files of folder prints."""
    text = ""
    for name in names:
        width, height = dimensions(folder / name)
        text += name_text(name) + SIZE_LINE.format(width, height)
    return text


def name_text(name):
    """The name line of the file at name (a path relative to the run's folder)."""
    return NAME_LINE.format(f"{NAME}{Path(name).name}{NAME}")


COUNT_AND_PROMPT = COUNT_LINE.format(COUNT) + PROMPT
DIGITS = "(?:0|[1-9][0-9]*)"


def as_written(text, locale=JAPANESE):
    """A pattern of the bytes that a file receives of a printed text in the locale."""
    def written(piece):
        parts = piece.split(NAME)
        return b"".join(re.escape(ansi_name(part, locale) if index % 2 else windows_text(part))
                        for index, part in enumerate(parts))
    return DIGITS.encode().join(written(piece) for piece in text.split(COUNT))


def as_shown(text):
    """A pattern of the lines that a terminal shows of a printed text: the program's
    own Japanese and the files' own names."""
    return DIGITS.join(re.escape(piece.replace(NAME, "")) for piece in text.split(COUNT))


class WineRun:
    """The program copied into a bare folder on the prefix's drive C: and started
    there with Wine; its standard output and error go to files, its console is
    the terminal. With no program, the case's files put xorbench.exe there."""

    def __init__(self, desktop, session, program, folder_name, locale=JAPANESE):
        self.desktop = desktop
        self.session = session
        self.locale = locale
        self.files = desktop.work
        self.folder = session / "prefix" / "drive_c" / folder_name
        self.windows_folder = "C:\\" + folder_name
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir()
        if program is not None:
            shutil.copy(program, self.folder / "xorbench.exe")
        # The Windows build makes the cases' helpers beside the program.
        self._helpers = program.parent / "tests" / "windows" if program is not None else None
        self._dialogs = []

    def start(self, answers, stdout_to="file", stderr_to="file"):
        """Starts the program that answer_dialog will answer with answers, each
        stream to a "file", through a "pipe" into one, or to the "console";
        standard output may instead take a shell redirection (">/dev/full"), or
        one that the command prompt makes (COMMAND_PROMPT + ">CON"), or the
        console's own input (CONSOLE_INPUT), readable, as no redirection gives
        it. A
        path outside ASCII is pasted, so it goes on the clipboard first (one at
        most)."""
        pasted = [self.windows_path(name) for name in answers
                  if name is not CANCEL and not name.isascii()]
        if len(pasted) > 1:
            raise CheckFailed(f"only one path can be pasted in a run, not {pasted}")
        if pasted:
            self._offer_on_clipboard(pasted[0])
        q = lambda path: shlex.quote(str(path))
        env = wine_environment(self.session, self.desktop.env["DISPLAY"], self.locale)
        exports = " ".join(f"{name}={shlex.quote(value)}" for name, value in env.items())
        stdout_file, stderr_file = q(self.files / "stdout"), q(self.files / "stderr")
        if stdout_to.startswith(COMMAND_PROMPT):
            # The command prompt's own redirection, which it makes for the program.
            redirection = stdout_to[len(COMMAND_PROMPT):]
            run = f"wine cmd /c {q('xorbench.exe ' + redirection)}"
        elif stdout_to == CONSOLE_INPUT:
            shutil.copy(self._helpers / "console_input_as_output.exe", self.folder)
            run = "wine console_input_as_output.exe xorbench.exe"
        else:
            run = "wine xorbench.exe"
        if stdout_to == "file":
            run += f" >{stdout_file}"
        elif stdout_to.startswith(">"):
            run += f" {stdout_to}"
        if stderr_to == "file":
            run += f" 2>{stderr_file}"
        run += f"; echo $? >{q(self.files / 'status.part')}"
        # The program's own status, not cat's.
        if stdout_to == "pipe":
            run = f"{{ {run}; }} | cat >{stdout_file}"
        script = self.files / "run.sh"
        script.write_text(
            f"cd {q(self.folder)} || exit\n"
            f"export {exports}\n"
            f"{run}\n"
            f"mv {q(self.files / 'status.part')} {q(self.files / 'status')}\n")
        # What the pane's terminal receives, byte for byte, from here on.
        self.desktop.tmux("pipe-pane", "-t", "run", "-o", f"cat >>{q(self.files / 'console')}")
        self.desktop.type_in_terminal(f"sh {q(script)}")

    def _offer_on_clipboard(self, text):
        # Wine takes in the clipboard's text when its clipboard watcher starts or
        # sees a new owner, a moment after the owner changes; text offered before
        # the program starts is sure to be there when Ctrl+V asks for it.
        # xclip stays in the background as the owner until the X server ends.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=self.desktop.env,
                       input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10, check=True)

    def focus(self, window, what):
        # Keys typed before Wine has taken the focus can be lost.
        self.desktop.focus(window)
        wait_for(f"{what} to be the active window", lambda: self._active_window() == window,
                 lambda: f"the active window is {self._active_window()}")

    def _active_window(self):
        done = self.desktop.run(["xdotool", "getactivewindow"], check=False)
        return done.stdout.decode().strip() if done else None

    def answer_dialog(self, name, list_keys=None, missing=None):
        """Waits for the next open-file dialog and chooses the file of that name in
        the run's folder by its full path, or cancels the dialog. With list_keys,
        the file is chosen in the dialog's list instead: from the file name box,
        Shift+Tab goes into the list, the keys move in it, and Return opens the
        file they stop on, which must be name's. With missing, the path of that
        file, which does not exist, is typed first: the dialog says so in a
        message of its own and stays."""
        dialog = self.desktop.wait_for_window(
            "the open-file dialog", "--name", f"^{re.escape(DIALOG_TITLES[self.locale])}$",
            besides=self._dialogs)
        self._dialogs.append(dialog)
        self.focus(dialog, "the open-file dialog")
        if missing is not None:
            self._refused(dialog, missing)
        if name is CANCEL:
            self.desktop.press("Escape")
        elif list_keys is not None:
            self.desktop.press("shift+Tab", *list_keys, "Return")
        else:
            self._type_path(self.windows_path(name))

    def _type_path(self, path):
        if path.isascii():
            self.desktop.type_text(path)
        else:
            self.desktop.press("ctrl+v")  # xdotool's typing loses characters outside ASCII
        self.desktop.press("Return")

    def _refused(self, dialog, missing):
        program_windows = ("--class", f"^{re.escape(WINDOWS_CLASS)}$")
        self._type_path(self.windows_path(missing))
        message = self.desktop.wait_for_window(
            f"the dialog's message that {missing} does not exist", *program_windows,
            besides=[dialog])
        self.focus(message, "the dialog's message")
        self.desktop.press("Return")
        wait_for("the dialog's message to close",
                 lambda: message not in self.desktop.visible_windows(*program_windows))
        self.focus(dialog, "the open-file dialog again")
        # Alt+N, the file name box's key, selects all that it holds, the refused
        # path, so that typing replaces it.
        self.desktop.press("alt+n")

    def windows_path(self, name):
        """The full path of a file of the run's folder; a name of a file in a
        subfolder has "/" between its parts, as on the Linux side."""
        return self.windows_folder + "\\" + name.replace("/", "\\")

    def result_window(self, seconds=WAIT_SECONDS):
        title = ansi_title(RESULT_TITLE, self.locale)
        return self.desktop.wait_for_window("the result window", "--name", f"^{re.escape(title)}$",
                                            seconds=seconds)

    def exit_status(self):
        return exit_status_written(self.files)

    def console_text(self):
        """What the terminal shows, as its lines of text."""
        return self.desktop.terminal_text()

    def stdout(self):
        return (self.files / "stdout").read_bytes()

    def stderr(self):
        return (self.files / "stderr").read_bytes()

    def wait_for_wine_to_end(self):
        """Lets the prefix's server and its helpers end, so the next case starts a
        Wine of its own on its own display."""
        subprocess.run(["wineserver", "-w"], env=wine_environment(self.session),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)

    def stop_wine(self):
        subprocess.run(["wineserver", "-k"], env=wine_environment(self.session),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.wait_for_wine_to_end()
        shutil.rmtree(self.folder, ignore_errors=True)

