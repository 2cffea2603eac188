#!/usr/bin/env python3
"""Runs a program on a private X display (Xvfb and a session bus of its own, as
an end-to-end case has them), for a test of the GTK layer that needs a real
display but no person: the program's exit status is the test's.

  on_private_display.py PROGRAM [ARGUMENT...]
"""
import subprocess
import sys
from pathlib import Path

from desktop import Desktop


def main():
    program = sys.argv[1:]
    with Desktop(Path(program[0]).name, Path.cwd()) as desktop:
        status = subprocess.run(program, env=desktop.env).returncode
    sys.exit(status)


if __name__ == "__main__":
    main()
