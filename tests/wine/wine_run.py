"""One run of the Windows program under Wine, started from the shell in a desktop's
terminal, its dialogs answered as a person would answer them, and the texts it
prints: code page 932 bytes, with the text streams' CRLF line ends."""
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
from desktop import CheckFailed, wait_for  # noqa: E402
from screenshot import Screenshot  # noqa: E402
from wine_session import wine_environment  # noqa: E402

# Found by their titles: the open-file dialog's default title under a Japanese
# locale, and the result window's own.
DIALOG = ("--name", "^開く$")
RESULT_WINDOW = ("--name", "^表示ウィンドウ$")
CANCEL = None  # the answer that cancels a dialog
FAILURE_STATUS = 255  # the program's -1


def windows_text(text):
    """The bytes a Windows text stream writes for text: code page 932, CRLF."""
    return text.replace("\n", "\r\n").encode("cp932")


COUNT = "\0count\0"  # stands for the count's digits in a printed text


def loaded_text(folder, *names):
    """The name and size lines that loading the named files of folder prints."""
    text = ""
    for name in names:
        width, height = dimensions(folder / name)
        text += f"ファイル名 = [{name}]\nビットマップサイズ= {width} x {height}\n"
    return text


def name_text(name):
    return f"ファイル名 = [{name}]\n"


COUNT_AND_PROMPT = f"counter= {COUNT}\nEnterキーを押せば終わります..."
DIGITS = "(?:0|[1-9][0-9]*)"


def as_written(text):
    """A pattern of the bytes that a file receives of a printed text."""
    return DIGITS.encode().join(re.escape(windows_text(piece)) for piece in text.split(COUNT))


class WineRun:
    """The program copied into a bare folder on the prefix's drive C: and started
    there with Wine; its standard output and error go to files, its console is
    the terminal."""

    def __init__(self, desktop, session, program, folder_name):
        self.desktop = desktop
        self.session = session
        self.files = desktop.work
        self.folder = session / "prefix" / "drive_c" / folder_name
        self.windows_folder = "C:\\" + folder_name
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir()
        shutil.copy(program, self.folder / "xorbench.exe")
        self._dialogs = []

    def start(self, answers, stdout_on_console=False, stdout_to=None):
        """Starts the program that answer_dialog will answer with answers. A path
        outside ASCII is pasted, so it goes on the clipboard first (one at most).
        stdout_to, when given, is the shell's redirection of standard output
        (">/dev/full") in place of the file."""
        pasted = [self.windows_path(name) for name in answers
                  if name is not CANCEL and not name.isascii()]
        if len(pasted) > 1:
            raise CheckFailed(f"only one path can be pasted in a run, not {pasted}")
        if pasted:
            self._offer_on_clipboard(pasted[0])
        q = lambda path: shlex.quote(str(path))
        env = wine_environment(self.session, self.desktop.env["DISPLAY"])
        exports = " ".join(f"{name}={shlex.quote(value)}" for name, value in env.items())
        stdout = "" if stdout_on_console else f" >{q(self.files / 'stdout')}"
        if stdout_to is not None:
            stdout = f" {stdout_to}"
        script = self.files / "run.sh"
        script.write_text(
            f"cd {q(self.folder)} || exit\n"
            f"export {exports}\n"
            f"wine xorbench.exe{stdout} 2>{q(self.files / 'stderr')}\n"
            f"echo $? >{q(self.files / 'status.part')}\n"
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

    def answer_dialog(self, name):
        """Waits for the next open-file dialog and chooses the file of that name in
        the run's folder by its full path, or cancels the dialog."""
        dialog = self.desktop.wait_for_window("the open-file dialog", *DIALOG,
                                              besides=self._dialogs)
        self._dialogs.append(dialog)
        self.focus(dialog, "the open-file dialog")
        if name is CANCEL:
            self.desktop.press("Escape")
            return
        path = self.windows_path(name)
        if path.isascii():
            self.desktop.type_text(path)
        else:
            self.desktop.press("ctrl+v")  # xdotool's typing loses characters outside ASCII
        self.desktop.press("Return")

    def windows_path(self, name):
        return f"{self.windows_folder}\\{name}"

    def result_window(self):
        return self.desktop.wait_for_window("the result window", *RESULT_WINDOW)

    def exit_status(self):
        return exit_status_written(self.files)

    def console_bytes(self):
        console = self.files / "console"
        return console.read_bytes() if console.exists() else b""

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


def top_left(shot, width, height):
    """The top-left width × height pixels of a screenshot, or None if it is smaller."""
    if shot.width < width or shot.height < height:
        return None
    stride = 3 * shot.width
    rows = [shot.rgb[y * stride:y * stride + 3 * width] for y in range(height)]
    return Screenshot(width, height, b"".join(rows))
