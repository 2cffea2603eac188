"""A private Wayland desktop on which a test drives the real program as a person
would: the X11 cases' Desktop, with a headless sway in place of the X server.

sway runs on the headless backend with the pixman renderer, so it needs no GPU,
no seat and no input devices; our own virtual keyboard types, grim takes the
screenshots, and swaymsg lists the windows, their titles and places, and asks
one to close as a close box would. The terminal and the session bus are the X11
cases' own. sway will not run as root, so under root it runs as nobody; the
program and the tools, as root, may still reach its sockets.
"""
import json
import os
import pwd
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

from desktop import CheckFailed, Desktop, _read_line, wait_for  # noqa: E402
from screenshot import Screenshot  # noqa: E402

SCREEN_SIZE = "1280x1024"
OUTPUT = "HEADLESS-1"
COMPOSITOR_USER = "nobody"


class WaylandDesktop(Desktop):
    """Use as a context manager. keyboard is our virtual keyboard's program; scale
    is the output's scale, at which the program meets the screen."""

    def __init__(self, name, artifacts, keyboard, scale=1, lang="C"):
        super().__init__(name, artifacts, lang=lang)
        self.keyboard_program = keyboard
        self.scale = scale
        self._runtime = None
        self._keyboard = None

    # Starting

    def _start(self):
        self._make_work_folder()
        self._runtime = self._make_runtime_folder()
        self.env.update(XDG_RUNTIME_DIR=str(self._runtime),
                        SWAYSOCK=str(self._runtime / "sway-ipc.sock"), GDK_BACKEND="wayland")
        self.env["WAYLAND_DISPLAY"] = self._start_compositor()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self._start_keyboard()
        self._start_terminal()

    def _make_runtime_folder(self):
        """The compositor's XDG_RUNTIME_DIR, its own and nobody else's, as Wayland
        requires; the work folder must let it through to reach it."""
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        if os.geteuid() == 0:
            user = pwd.getpwnam(COMPOSITOR_USER)
            os.chown(runtime, user.pw_uid, user.pw_gid)
            os.chmod(self.work, 0o711)
        return runtime

    def _start_compositor(self):
        config = self.work / "sway.config"
        config.write_text(
            "xwayland disable\n"
            f"output {OUTPUT} resolution {SCREEN_SIZE} position 0 0 scale {self.scale}\n"
            "default_floating_border none\n"
            "focus_follows_mouse no\n"
            # No repeat, as on the X11 displays: a key whose release a loaded
            # machine delays is typed once.
            "input type:keyboard repeat_rate 0\n")
        config.chmod(0o644)
        env = dict(self.env, HOME=str(self._runtime), WLR_BACKENDS="headless",
                   WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1")
        del env["GDK_BACKEND"]
        command = ["sway", "--config", str(config)]
        if os.geteuid() == 0:
            user = pwd.getpwnam(COMPOSITOR_USER)
            command = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                       "--clear-groups", "--"] + command
        compositor = self._spawn(command, "sway.log", env=env)
        self._display_server = compositor

        def socket():
            if compositor.poll() is not None:
                raise CheckFailed(f"sway ended at once ({compositor.returncode}); "
                                  "see sway.log")
            found = [p.name for p in self._runtime.glob("wayland-*")
                     if not p.name.endswith(".lock")]
            return found and self.swaymsg("-t", "get_outputs", check=False) and found[0]
        return wait_for("sway's Wayland socket and its IPC", socket)

    def _start_keyboard(self):
        self._keyboard = self._spawn([str(self.keyboard_program)], "keyboard.log",
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._stack.callback(self._keyboard.stdin.close)
        self._stack.callback(self._keyboard.stdout.close)
        ready = _read_line(self._keyboard.stdout, "the keyboard's greeting", self._keyboard)
        if ready != b"ready\n":
            raise CheckFailed(f"the keyboard said {ready!r}")

    def _save_traces(self):
        folder = super()._save_traces()
        if folder is None or "WAYLAND_DISPLAY" not in self.env:
            return folder
        self.run(["grim", str(folder / "screen.png")], check=False)
        tree = self.swaymsg("-t", "get_tree", check=False)
        if tree:
            (folder / "sway-tree.json").write_text(tree.stdout)
        return folder

    # The compositor

    def swaymsg(self, *args, check=True):
        return self.run(["swaymsg", *args], check=check, encoding="utf-8")

    def toplevels(self):
        """The program windows that sway shows, tiled or floating, by their id."""
        tree = json.loads(self.swaymsg("-t", "get_tree").stdout)
        found, nodes = {}, [tree]
        while nodes:
            node = nodes.pop()
            if node.get("shell") is not None and node.get("visible"):
                found[str(node["id"])] = node
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    # The keyboard

    def _keyboard_command(self, line):
        self._keyboard.stdin.write(line.encode() + b"\n")
        self._keyboard.stdin.flush()
        answer = _read_line(self._keyboard.stdout, f"the keyboard's answer to {line!r}",
                            self._keyboard)
        if answer != b"done\n":
            raise CheckFailed(f"the keyboard could not do {line!r}: {answer!r}")

    def type_text(self, text):
        self._keyboard_command(f"type {text}")

    def press(self, *keys):
        for key in keys:
            self._keyboard_command(f"press {key}")

    # Windows, named by the X11 cases' criteria: ("--name", title pattern) and
    # ("--class", app_id pattern).

    def wait_for_window(self, what, *criteria, besides=()):
        """The one window that matches criteria and is none of besides."""
        fields = {"--name": "name", "--class": "app_id"}
        wanted = [(fields[criteria[i]], re.compile(criteria[i + 1]))
                  for i in range(0, len(criteria), 2)]

        def probe():
            found = [window for window, node in self.toplevels().items()
                     if window not in besides
                     and all(p.search(node.get(field) or "") for field, p in wanted)]
            if len(found) > 1:
                raise CheckFailed(f"more than one window is {what}: {found}")
            return found[0] if found else None
        return wait_for(what, probe)

    def window_title(self, window):
        node = self.toplevels().get(window)
        if node is None:
            raise CheckFailed(f"window {window} is gone")
        return node["name"]

    def focus(self, window):
        self.swaymsg(f"[con_id={window}]", "focus")
        wait_for("the window to have the focus",
                 lambda: self.toplevels().get(window, {}).get("focused"))

    def close_window(self, window):
        """Asks the window to close, as its close box would (xdg_toplevel.close)."""
        self.swaymsg(f"[con_id={window}]", "kill")

    def screenshot(self, window):
        """The window's content, without sway's borders, in the output's pixels."""
        node = self.toplevels().get(window)
        if node is None:
            raise CheckFailed(f"no window {window} to take a screenshot of")
        outer, inner = node["rect"], node["window_rect"]
        place = (f"{outer['x'] + inner['x']},{outer['y'] + inner['y']} "
                 f"{inner['width']}x{inner['height']}")
        taken = self.run(["grim", "-g", place, "-t", "ppm", "-"])
        return Screenshot.from_ppm(taken.stdout)
