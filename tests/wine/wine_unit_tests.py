#!/usr/bin/env python3
"""The unit tests built for 32-bit Windows (tests/windows/), run under Wine:

    wine_unit_tests.py PROGRAM SESSION_POINTER

PROGRAM is windows_unit_tests.exe; SESSION_POINTER names the prepared Wine
session (see wine_session.py). The program is copied into a folder of the
prefix's drive C:, the only drive the session's Wine has, and run there with
no display and no console; its report is passed on and its status is the
test's.
"""
import shutil
import subprocess
import sys
from pathlib import Path

from wine_session import session_folder, wine_environment


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, pointer = Path(sys.argv[1]), Path(sys.argv[2])
    session = session_folder(pointer)
    if session is None:
        sys.exit(f"no prepared Wine session is named in {pointer}")
    if not program.is_file():
        sys.exit(f"no program at {program}")
    folder = session / "prefix" / "drive_c" / "unit-tests"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    shutil.copy(program, folder / program.name)
    env = wine_environment(session)
    wineserver = lambda flag: subprocess.run(["wineserver", flag], env=env,
                                             stdin=subprocess.DEVNULL, capture_output=True,
                                             timeout=60)
    try:
        status = subprocess.run(["wine", program.name], cwd=folder, env=env,
                                stdin=subprocess.DEVNULL, timeout=240).returncode
    except subprocess.TimeoutExpired:
        wineserver("-k")
        status = "the unit tests did not end within 240 seconds"
    # The next user of the prefix starts a Wine of its own.
    wineserver("-w")
    shutil.rmtree(folder, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
