"""One run of the program in a desktop's terminal, its dialogs answered as a person
would answer them, and the frame that runs a test's case on a desktop of its own."""
import os
import re
import shlex
import sys
from dataclasses import dataclass
from pathlib import Path

from checks import expect, expect_equal, exit_status_written, report_case
from desktop import SCREEN_SIZE, CheckFailed, Desktop
from expected_output import AS_WRITTEN, complete_run_pattern


DIALOG = ("--name", "^Open$")
RESULT_WINDOW = ("--class", "^TEST$")
CANCEL = None  # the answer that cancels a dialog


class ProgramRun:
    """The program started from the shell in the desktop's terminal, in folder; its
    standard error, and unless it shows on the terminal its standard output, go to
    files, and the terminal's settings are recorded before and after it. settings
    are environment variables of the program's own, such as {"GDK_SCALE": "2"}.
    stdout_to, when given, is where standard output goes instead, in the shell's
    words: a redirection (">/dev/full", ">&-") or a pipe ("| true"); stderr_to
    is the redirection of standard error instead of its file ("2>&-")."""

    def __init__(self, desktop, program, folder, stdout_on_terminal=False, settings=None,
                 stdout_to=None, stderr_to=None):
        self.desktop = desktop
        self.files = desktop.work
        self.folder = Path(folder)
        self.stdout_on_terminal = stdout_on_terminal
        self._dialogs = []
        q = lambda path: shlex.quote(str(path))
        stdout = "" if stdout_on_terminal else f" >{q(self.files / 'stdout')}"
        piped = stdout_to is not None and stdout_to.startswith("|")
        if stdout_to is not None:
            stdout = "" if piped else f" {stdout_to}"
        assignments = "".join(f"{name}={q(value)} " for name, value in (settings or {}).items())
        stderr = stderr_to or f"2>{q(self.files / 'stderr')}"
        run = (f"{assignments}{q(program)}{stdout} {stderr}\n"
               f"echo $? >{q(self.files / 'status.part')}\n")
        if piped:
            # In a group, so that the status recorded is the program's own.
            run = f"{{\n{run}}} {stdout_to}\n"
        script = self.files / "run.sh"
        # The trap keeps the script alive through a Ctrl+C or Ctrl+\ that ends the
        # program, so that it still records the status and the settings; the program
        # itself starts with the signals' default actions, as a caught signal is not
        # inherited. A core-file limit of 0 keeps Ctrl+\ from leaving one behind.
        script.write_text(
            "trap : INT QUIT\n"
            "ulimit -c 0\n"
            f"cd {q(folder)} || exit\n"
            f"stty -a >{q(self.files / 'stty.before')}\n"
            + run +
            f"stty -a >{q(self.files / 'stty.after')}\n"
            f"mv {q(self.files / 'status.part')} {q(self.files / 'status')}\n")
        desktop.type_in_terminal(f"sh {q(script)}")

    def next_dialog(self, meanwhile=None):
        """Waits for an open-file dialog that is none of the earlier ones, does
        meanwhile(), when given, while it is shown, gives it the focus and returns
        its window."""
        dialog = self.desktop.wait_for_window("the open-file dialog", *DIALOG,
                                              besides=self._dialogs)
        self._dialogs.append(dialog)
        if meanwhile:
            meanwhile()
        self.desktop.focus(dialog)
        return dialog

    def answer_dialog(self, path, meanwhile=None):
        """Waits for the next open-file dialog and chooses path in it, or cancels;
        meanwhile(), when given, is done while the dialog is shown, before the answer.
        The path is typed in full into the location bar, so it must lie in the folder
        that the dialog shows: GTK drops an Enter that comes while the location bar
        is still loading another folder."""
        self.next_dialog(meanwhile)
        if path is CANCEL:
            self.desktop.press("Escape")
            return
        assert Path(path).parent == self.folder, f"{path} is not in {self.folder}"
        path = str(path)
        if path.isascii():
            self.desktop.type_text(path)  # its leading "/" opens the location bar
        else:
            self.desktop.press("ctrl+l")
            self.desktop.paste_text(path)
        self.desktop.press("Return")

    def result_window(self):
        return self.desktop.wait_for_window("the result window", *RESULT_WINDOW)

    def exit_status(self):
        return exit_status_written(self.files)

    def stdout(self):
        return (self.files / "stdout").read_bytes()

    def stderr(self):
        return (self.files / "stderr").read_bytes()

    def expect_complete_run(self, images):
        """The run ended as a complete run over the two images does: status 0,
        nothing on standard error, the terminal's settings as they were, and, when
        it went to a file, the run's lines on standard output byte for byte."""
        expect_equal("the exit status", self.exit_status(), 0)
        self.expect_terminal_unchanged()
        expect_equal("standard error", self.stderr(), b"")
        if not self.stdout_on_terminal:
            printed = self.stdout()
            expect(re.fullmatch(complete_run_pattern(images, AS_WRITTEN), printed),
                   f"standard output is {printed!r}")

    def expect_terminal_unchanged(self):
        """stty -a's listings before and after the run are the same, byte for byte."""
        before = (self.files / "stty.before").read_bytes()
        after = (self.files / "stty.after").read_bytes()
        expect(before, "stty -a listed nothing before the run")
        if after != before:
            settings_before = stty_settings(before.decode())
            settings_after = stty_settings(after.decode())
            raise CheckFailed("the run left the terminal with "
                              f"{sorted(settings_after - settings_before)} instead of "
                              f"{sorted(settings_before - settings_after)} (stty -a)")


def through_pipes(program, folder):
    """A script that runs program with its standard output and its standard error
    each through a pipe, into the script's own, and ends with the program's
    status (bash's pipefail; the status of cat, which reads the pipes, is 0)."""
    script = folder / "through-pipes"
    script.write_text("#!/bin/bash\nset -o pipefail\n"
                      f"{{ {shlex.quote(str(program))} 2>&1 >&3 3>&- | cat >&2; }} 3>&1 | cat\n")
    script.chmod(0o755)
    return script


def program_process(desktop, program):
    """The id of the one process in the terminal's session that runs program: this
    run's, never another's that runs the same file."""
    found = [pid for pid in session_processes(desktop.terminal_session())
             if runs(pid, program)]
    expect(len(found) == 1, f"{len(found)} processes run {program} in the terminal")
    return found[0]


def session_processes(session):
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        fields = stat_fields(int(entry.name))
        if fields and int(fields[3]) == session:  # None: it has ended meanwhile
            yield int(entry.name)


def stat_fields(pid):
    """The fields of /proc/PID/stat from the state on (state, parent, process group,
    session...), or None once the process is gone. The command name before them,
    in parentheses, may hold blanks; they do not."""
    try:
        return Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
    except OSError:
        return None


def runs(pid, program):
    try:
        return os.path.samefile(f"/proc/{pid}/exe", program)
    except OSError:
        return False


def stty_settings(listing):
    """The settings in stty -a's listing: "name = value" pairs, and flags ("-echo"
    when off)."""
    return set(re.findall(r"[\w-]+ = [^;\n]+|-?\w+", listing))


@dataclass(frozen=True, kw_only=True)
class Case:
    """What a case needs of its desktop; each test adds the fields of its own cases."""
    window_manager: bool = False
    lang: str = "C"
    runtime_folder: bool = False  # whether the session has an XDG_RUNTIME_DIR
    screen: str = SCREEN_SIZE     # the X server's screen, WIDTHxHEIGHTxDEPTH
    visual_class: str = None      # its visual class (desktop.VISUAL_CLASSES), if not Xvfb's


def main(cases, body):
    """Runs the case named by the first argument; the program and the source folder
    follow. body(desktop, case, program, source) does the work; a failure leaves
    its traces in the current folder. With --list alone, prints the cases' names
    instead, which is how CMake registers them."""
    if sys.argv[1:] == ["--list"]:
        print(" ".join(cases))
        return
    name, program, source = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    case = cases[name]

    def run_case():
        with Desktop(name, Path.cwd(), window_manager=case.window_manager,
                     lang=case.lang, runtime_folder=case.runtime_folder, screen=case.screen,
                     visual_class=case.visual_class) as desktop:
            body(desktop, case, program, source)

    report_case(name, run_case)
