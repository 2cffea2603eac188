#!/usr/bin/env python3
"""The Debian package's program end to end, as the package installs it: the
.deb unpacked with dpkg-deb -x, its program started from the terminal in the
folder of its own samples, both chosen in the dialog, the result window's
pixels against their exclusive-or, Enter, status 0.

    test_deb_run.py deb_on_its_samples DEB SOURCE
"""
import dataclasses
import sys
from pathlib import Path

# The desktop and the complete run are those of the end-to-end tests.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

import program_run  # noqa: E402
from test_complete_runs import CompleteRun, complete_run  # noqa: E402

SAMPLES = ("rings.bmp", "tiles.bmp")

# The images are the installed samples, known once the .deb is unpacked.
CASES = {"deb_on_its_samples": CompleteRun(images=None, way_out="Enter in the terminal")}


def installed_run(desktop, case, deb, source):
    root = desktop.work / "unpacked"
    desktop.run(["dpkg-deb", "-x", str(deb), str(root)])
    samples = root / "usr" / "share" / "xorbench" / "samples"
    installed = dataclasses.replace(
        case, images=lambda source, folder: [samples / name for name in SAMPLES])
    complete_run(desktop, installed, root / "usr" / "bin" / "xorbench", source)


if __name__ == "__main__":
    program_run.main(CASES, installed_run)
