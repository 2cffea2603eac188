#!/usr/bin/env python3
"""The Wine session that the cases of one test run share: the locales of the
tests' own, a Japanese one and a Western one, and a fresh Wine prefix, in a
temporary folder.

    wine_session.py prepare POINTER
    wine_session.py dispose POINTER

POINTER is a file that names the session's folder from prepare to dispose;
prepare first disposes of a session that an interrupted run left behind.
Creating a prefix takes about ten seconds, so the cases share one; each case
waits for the prefix's wineserver to end before the next one starts. Wine takes
its code pages from the locale each time its server starts, so one prefix
serves both locales.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

JAPANESE = "ja_JP.UTF-8"  # ANSI code page 932, console code page 932
WESTERN = "en_US.UTF-8"   # ANSI code page 1252, console code page 437
ANSI_CODE_PAGES = {JAPANESE: "cp932", WESTERN: "cp1252"}


def wine_environment(session, display=None, locale=JAPANESE):
    """What Wine runs with in the session: the prefix, a locale built for it, no
    debug channels (Wine's own diagnostics would mix with the program's standard
    error) and no offer to install Mono or Gecko, which the program never uses."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "HOME": str(session / "home"),
           "WINEPREFIX": str(session / "prefix"),
           "WINEARCH": "win32",
           "WINEDEBUG": "-all",
           "WINEDLLOVERRIDES": "mscoree,mshtml=",
           "LOCPATH": str(session / "locale"),
           "LANG": locale}
    if display:
        env["DISPLAY"] = display
    return env


def run(args, env, timeout=120):
    done = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=timeout)
    if done.returncode != 0:
        sys.exit(f"{args[0]} failed ({done.returncode}): "
                 f"{done.stderr.decode(errors='replace').strip()}")


def prepare(pointer):
    dispose(pointer)
    session = Path(tempfile.mkdtemp(prefix="xorbench-wine-"))
    pointer.write_text(str(session) + "\n")
    (session / "home").mkdir()
    (session / "locale").mkdir()
    env = wine_environment(session)
    for locale in ANSI_CODE_PAGES:
        language, charset = locale.split(".")
        run(["localedef", "-i", language, "-f", charset, str(session / "locale" / locale)], env)
    # Creating the prefix here, and waiting for its server to end, keeps Wine's
    # first-start messages out of the cases' standard error.
    run(["wineboot", "-i"], env, timeout=300)
    run(["wineserver", "-w"], env)
    # Without the host's file system as drive Z:, the dialog's drive list stays
    # quiet; the cases' files live on drive C:.
    drive_z = session / "prefix" / "dosdevices" / "z:"
    if drive_z.is_symlink() or drive_z.exists():
        drive_z.unlink()
    drive_z.symlink_to("/dev/null")
    print(f"Wine session ready in {session}")


def session_folder(pointer):
    """The folder of the prepared session, or None."""
    if not pointer.exists():
        return None
    folder = Path(pointer.read_text().strip())
    return folder if folder.is_dir() else None


def dispose(pointer):
    session = session_folder(pointer)
    if session is not None:
        subprocess.run(["wineserver", "-k"], env=wine_environment(session),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        shutil.rmtree(session, ignore_errors=True)
    if pointer.exists():
        pointer.unlink()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("prepare", "dispose"):
        sys.exit(__doc__)
    {"prepare": prepare, "dispose": dispose}[sys.argv[1]](Path(sys.argv[2]))
