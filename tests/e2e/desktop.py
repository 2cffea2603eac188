"""A private desktop on which a test drives the real program as a person would.

A Desktop has its own X server (Xvfb, on a display number that it picks
itself, so that tests can run side by side), its own session bus, optionally
a window manager, and a terminal: one shell in a tmux pane of a tmux server of
its own. Everything it starts is stopped when it ends, whether the test passed
or not; after a failure it first saves what the screen and the terminal showed.
"""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
from contextlib import ExitStack, contextmanager
from pathlib import Path

from Xlib import X, display

from screenshot import Screenshot

POLL_SECONDS = 0.03
# How long an awaited event may take before a case fails: a bound for a run that
# has gone wrong, never a measure. With two whole suites side by side a
# sanitized program has taken over a minute to draw its first dialog; a case's
# own limit (ctest's TIMEOUT) is 360 s.
WAIT_SECONDS = 150.0
SCREEN_SIZE = "1280x1024x24"
# Xvfb's numbers (-cc) for the X visual classes its screen can take.
VISUAL_CLASSES = {"StaticGray": 0, "GrayScale": 1, "StaticColor": 2, "PseudoColor": 3,
                  "TrueColor": 4, "DirectColor": 5}
# Longer than GTK's button shows itself pressed before it acts (250 ms).
OWNER_HELD_SECONDS = 0.5
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


class CheckFailed(Exception):
    """What the test saw differs from what it expected; the message says how."""


def wait_for(what, probe, explain=None, seconds=WAIT_SECONDS):
    """Polls probe until it returns something true, and returns that. When it never
    does, explain() may tell what was seen instead."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            seen = f": {explain()}" if explain else ""
            raise CheckFailed(f"waited {seconds:.0f} s for {what} in vain{seen}")
        time.sleep(POLL_SECONDS)


class Desktop:
    """Use as a context manager; artifacts is where a failure leaves its traces."""

    def __init__(self, name, artifacts, window_manager=False, lang="C", runtime_folder=False,
                 screen=SCREEN_SIZE, visual_class=None):
        """screen is Xvfb's WIDTHxHEIGHTxDEPTH; visual_class, a name of
        VISUAL_CLASSES, is its screen's visual class instead of Xvfb's choice."""
        self.name = name
        self.screen = screen
        self.visual_class = visual_class
        self.artifacts = Path(artifacts)
        self.uses_window_manager = window_manager
        self.lang = lang
        self.uses_runtime_folder = runtime_folder
        self.work = None
        self.env = {}
        self._tmux_socket = None
        self._display_server = None
        self._stack = ExitStack()

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._end(failed=True)
            raise
        return self

    def __exit__(self, kind, error, traceback):
        self._end(failed=error is not None)
        return False

    def _end(self, failed):
        try:
            if failed:
                self._save_traces()
        finally:
            self._stack.close()

    # Starting and stopping

    def _start(self):
        self._make_work_folder()
        if self.uses_runtime_folder:
            # As a desktop session has: the session bus's services keep their
            # sockets and caches there, not in the home.
            runtime = self.work / "runtime"
            runtime.mkdir(mode=0o700)
            self.env["XDG_RUNTIME_DIR"] = str(runtime)
        self.env["DISPLAY"] = self._start_x_server()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        if self.uses_window_manager:
            self._start_window_manager()
        self._start_terminal()

    def _make_work_folder(self):
        """The folder of this desktop's files, gone at its end, with a home of its
        own in it; and the environment of what runs on it, that home's."""
        self.work = Path(tempfile.mkdtemp(prefix=f"xorbench-{self.name}-"))
        self._stack.callback(shutil.rmtree, self.work, ignore_errors=True)
        home = self.work / "home"
        home.mkdir()
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home)}
        self.env.update(locale_environment(self.lang, self.work))
        # A sanitized build's options reach the program (and, harmlessly, the
        # tools, which are not sanitized).
        self.env.update((name, os.environ[name]) for name in SANITIZER_OPTIONS
                        if name in os.environ)

    def _spawn(self, args, log_name, **options):
        """Starts a process in a group of its own, stopped with its group at the end."""
        log = open(self.work / log_name, "wb")
        self._stack.callback(log.close)
        options.setdefault("stdin", subprocess.DEVNULL)
        options.setdefault("stdout", log)
        options.setdefault("env", self.env)
        process = subprocess.Popen(args, stderr=log, start_new_session=True, **options)
        self._stack.callback(_stop_group, process)
        return process

    def _start_x_server(self):
        # Xvfb writes its display number again each time it resets, and dies when
        # the pipe has no reader: -noreset (it would reset whenever its last client
        # leaves), and the pipe stays open as long as the server runs.
        # -bs: no backing store, so that a covered window must paint itself again.
        # -r: no auto-repeat. xdotool presses and releases each key as a person taps
        # it, but on a loaded machine the release can come later than the server's
        # repeat delay, and the key would then be typed twice or more
        # ("first.bmmmp"), an answer the dialog rightly refuses.
        reader, writer = os.pipe()
        pipe = os.fdopen(reader, "rb")
        self._stack.callback(pipe.close)
        visual = ["-cc", str(VISUAL_CLASSES[self.visual_class])] if self.visual_class else []
        try:
            server = self._spawn(["Xvfb", "-displayfd", str(writer), "-screen", "0", self.screen,
                                  *visual, "-nolisten", "tcp", "-noreset", "-bs", "-r"], "xvfb.log",
                                 pass_fds=[writer])
        finally:
            os.close(writer)
        self._display_server = server
        return ":" + _read_line(pipe, "Xvfb's display number", server).decode().strip()

    def _start_session_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          "dbus.log", stdout=subprocess.PIPE)
        with bus.stdout:
            return _read_line(bus.stdout, "the session bus's address", bus).decode().strip()

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"], "openbox.log")
        wait_for("openbox to manage the screen", lambda: self.run(["wmctrl", "-m"], check=False))

    def _start_terminal(self):
        # The server's socket lies in the work folder, so that it goes with it.
        self._tmux_socket = self.work / "tmux.socket"
        self.tmux("new-session", "-d", "-s", "run", "-x", "200", "-y", "50", "-c", str(self.work),
                  "/bin/sh")
        self._stack.callback(self.tmux, "kill-server", check=False)
        # As a person would, type only once the shell shows its prompt: what comes
        # earlier is echoed ahead of the prompt.
        wait_for("the shell's prompt", lambda: self.terminal_text().strip())

    def _save_traces(self):
        """Returns the folder of the traces, if there are any."""
        if self.work is None:
            return None
        folder = self.artifacts / f"{self.name}-failure"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for item in self.work.iterdir():
            if item.is_file():
                shutil.copy(item, folder)
        if "DISPLAY" in self.env:
            self.run(["import", "-window", "root", str(folder / "screen.png")], check=False)
        pane = self._tmux_socket and self.tmux("capture-pane", "-p", "-t", "run", check=False)
        if pane:
            (folder / "pane.txt").write_text(pane.stdout)
        print(f"traces of the failure are in {folder}")
        return folder

    def kill_display_server(self):
        """Ends the X server (or the compositor) at once, as a crash or a dropped
        link would: its clients lose their connections."""
        os.killpg(self._display_server.pid, signal.SIGKILL)
        self._display_server.wait()

    # Commands on this desktop

    def run(self, args, check=True, **options):
        """Runs a command against this desktop; returns it, or None when it failed and
        check is off. A command that outlasts its timeout (by default WAIT_SECONDS)
        has failed: ImageMagick's import of a window that goes away while it reads
        it, as when the program dies, never returns."""
        options.setdefault("timeout", WAIT_SECONDS)
        try:
            done = subprocess.run(args, env=self.env, capture_output=True, **options)
        except subprocess.TimeoutExpired:
            if check:
                raise CheckFailed(f"{args[0]} did not end in {options['timeout']:.0f} s")
            return None
        if done.returncode != 0:
            if check:
                said = done.stderr
                if isinstance(said, bytes):
                    said = said.decode(errors="replace")
                raise CheckFailed(f"{args[0]} failed ({done.returncode}): {said.strip()}")
            return None
        return done

    def tmux(self, *args, check=True):
        return self.run(["tmux", "-u", "-f", "/dev/null", "-S", str(self._tmux_socket), *args],
                        check=check, encoding="utf-8")

    # The terminal

    def type_in_terminal(self, line):
        self.tmux("send-keys", "-t", "run", "-l", line)
        self.press_in_terminal("Enter")

    def press_in_terminal(self, key):
        self.tmux("send-keys", "-t", "run", key)

    def terminal_text(self):
        return self.tmux("capture-pane", "-p", "-t", "run").stdout

    def terminal_device(self):
        """The terminal's device, on which stty -F reads its settings from outside."""
        return self._pane_property("pane_tty")

    def terminal_session(self):
        """The id of the terminal's session: its shell's process id, as the shell
        leads it."""
        return int(self._pane_property("pane_pid"))

    def terminal_title(self):
        """The title that what runs in the terminal has set, or tmux's own."""
        return self._pane_property("pane_title")

    def _pane_property(self, name):
        return self.tmux("display-message", "-p", "-t", "run", f"#{{{name}}}").stdout.strip()

    # Windows

    def visible_windows(self, *criteria):
        done = self.run(["xdotool", "search", "--onlyvisible", *criteria], check=False)
        return done.stdout.decode().split() if done else []

    def wait_for_window(self, what, *criteria, besides=(), seconds=WAIT_SECONDS):
        """The one visible window that matches criteria and is none of besides."""
        def probe():
            found = [w for w in self.visible_windows(*criteria) if w not in besides]
            if len(found) > 1:
                raise CheckFailed(f"more than one window is {what}: {found}")
            return found[0] if found else None
        return wait_for(what, probe, seconds=seconds)

    def window_title(self, window):
        return self.run(["xdotool", "getwindowname", window]).stdout.decode().rstrip("\n")

    def focus(self, window):
        # Keys typed before the window has the focus are lost or go elsewhere.
        how = "windowactivate" if self.uses_window_manager else "windowfocus"
        self.run(["xdotool", how, "--sync", window])

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "10", "--", text])

    def press(self, *keys):
        self.run(["xdotool", "key", "--", *keys])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def double_click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y),
                  "click", "--repeat", "2", "--delay", "100", "1"])

    def paste_text(self, text, meanwhile=None):
        """Pastes text with Ctrl+V: xdotool's typing loses characters outside ASCII.
        meanwhile(), when given, is done after Ctrl+V while the clipboard's owner is
        kept from answering, as on a machine too busy to answer at once: the
        program gets the text only after it."""
        owner = self._spawn(["xclip", "-quiet", "-selection", "clipboard"], "xclip.log",
                            stdin=subprocess.PIPE)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_for("the clipboard to hold the text", lambda: self._clipboard() == text)
        if meanwhile is None:
            self.press("ctrl+v")
            return
        owner.send_signal(signal.SIGSTOP)
        try:
            self.press("ctrl+v")
            meanwhile()
            time.sleep(OWNER_HELD_SECONDS)
        finally:
            owner.send_signal(signal.SIGCONT)

    def _clipboard(self):
        done = self.run(["xclip", "-o", "-selection", "clipboard"], check=False, timeout=5)
        return done.stdout.decode() if done else None

    @contextmanager
    def covering_window(self):
        """Lays a window over the whole screen for the block."""
        connection = display.Display(self.env["DISPLAY"])
        try:
            screen = connection.screen()
            cover = screen.root.create_window(
                0, 0, screen.width_in_pixels, screen.height_in_pixels, 0, screen.root_depth,
                X.InputOutput, X.CopyFromParent, background_pixel=screen.white_pixel,
                override_redirect=True)
            cover.map()
            connection.sync()
            try:
                yield
            finally:
                cover.destroy()
                connection.sync()
        finally:
            connection.close()

    def close_window(self, window):
        """Closes a window as its close box does; needs the window manager."""
        self.run(["wmctrl", "-i", "-c", window])

    def kill_client(self, window):
        """Has the X server drop the connection of the program that owns window, as
        xkill does."""
        self.run(["xkill", "-id", window])

    def screenshot(self, window):
        if not window:
            raise CheckFailed("no window to take a screenshot of")
        taken = self.run(["import", "-window", window, "-depth", "8", "ppm:-"])
        return Screenshot.from_ppm(taken.stdout)


def locale_environment(lang, folder):
    """LANG=lang; and when the system lacks that locale (Debian makes none but
    C.UTF-8 unless asked), one made from its sources into folder with localedef,
    named by LOCPATH, which then stands for all of the system's locales."""
    if lang in ("C", "POSIX") or _normal_locale(lang) in map(_normal_locale, _system_locales()):
        return {"LANG": lang}
    territory, _, charset = lang.partition(".")
    made = Path(folder) / "locale"
    made.mkdir(exist_ok=True)
    done = subprocess.run(["localedef", "-i", territory, "-f", charset, str(made / lang)],
                          capture_output=True)
    if done.returncode != 0:
        raise CheckFailed(f"localedef cannot make {lang}: {done.stderr.decode().strip()}")
    return {"LANG": lang, "LOCPATH": str(made)}


def _system_locales():
    return subprocess.run(["locale", "-a"], capture_output=True, check=True,
                          encoding="utf-8").stdout.split()


def _normal_locale(name):
    """ja_JP.UTF-8 and ja_JP.utf8 are one locale."""
    territory, _, charset = name.partition(".")
    return territory + "." + charset.lower().replace("-", "")


def _read_line(pipe, what, process):
    """One line that process writes to pipe, waiting no longer than a while."""
    ready, _, _ = select.select([pipe], [], [], WAIT_SECONDS)
    line = pipe.readline() if ready else b""
    if not line.endswith(b"\n"):
        raise CheckFailed(f"{what} never came (the process's status: {process.poll()})")
    return line


def _stop_group(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
