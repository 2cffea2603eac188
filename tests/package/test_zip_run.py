#!/usr/bin/env python3
"""The Windows program's zip end to end under Wine, as a user unpacks it: into
the prefix's drive C:, where it makes one bare folder; its xorbench.exe started
there, both of its samples chosen by their full paths, the result window's
pixels against their exclusive-or, Enter, status 0, and the printed bytes.

    test_zip_run.py ZIP SESSION_POINTER
"""
import sys
import zipfile
from pathlib import Path

# The Wine runs; wine_run puts the end-to-end tests' folder on the path too.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "wine"))

from test_wine_runs import WineCase, run_on_a_desktop  # noqa: E402
from wine_run import COUNT_AND_PROMPT, expect, loaded_text  # noqa: E402

SAMPLES = ("rings.bmp", "tiles.bmp")


def unpacked_into(archive):
    """Writes the case's files: the zip unpacked beside the bare folder, which it
    must fill, as its one top folder has the folder's name."""
    def unpack(folder):
        with zipfile.ZipFile(archive) as opened:
            outside = [name for name in opened.namelist()
                       if not name.startswith(folder.name + "/")]
            expect(not outside, f"the zip holds {outside} outside its folder {folder.name}/")
            opened.extractall(folder.parent)
    return unpack


def main():
    archive, pointer = Path(sys.argv[1]).resolve(), Path(sys.argv[2])
    case = WineCase(files=unpacked_into(archive),
                    answers=tuple(f"samples/{name}" for name in SAMPLES),
                    printed=lambda folder: loaded_text(folder / "samples", *SAMPLES)
                    + COUNT_AND_PROMPT,
                    way_out="Enter")
    run_on_a_desktop("zip_on_its_samples", case, None, pointer,
                     folder_name=archive.name.removesuffix(".zip"))


if __name__ == "__main__":
    main()
