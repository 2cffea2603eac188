#!/usr/bin/env python3
"""`make package` run twice as two builders would, the release files compared
byte for byte. Each builder has a clone of its own of the source's commit
HEAD, at a path of its own that holds an apostrophe (with a space, which the
resource compiler's preprocessing survived, and without one), and runs `make
package` as the README gives it, without SOURCE_DATE_EPOCH; the second starts
a minute after the first, under umask 0002, in another time zone, language
and number of jobs, on another file system where the machine has one
(/dev/shm, which lists a folder's entries in another order than the disk's),
and with a new version in CMakeLists.txt not yet committed, which the files
must not hold and make-packages must mention.

    test_reproducible_release.py SOURCE WORK
"""
import dataclasses
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

# The second builder's file system, where there is room on it.
OTHER_FILE_SYSTEM = Path("/dev/shm")
ROOM_NEEDED = 1 << 30
APART = 60  # seconds between the two builders' starts


@dataclasses.dataclass(frozen=True)
class Builder:
    folder: str
    umask: int
    time_zone: str
    language: str
    jobs: int
    elsewhere: bool  # on the other file system, where there is one
    uncommitted_version: str = ""  # written into the clone's CMakeLists.txt


BUILDERS = (
    Builder("builder's projects/xorbench", 0o022, "UTC", "C", 4, elsewhere=False),
    Builder("o'brien/xorbench", 0o002, "JST-9", "C.UTF-8", 2, elsewhere=True,
            uncommitted_version="9.9.9"),
)


def run(args, **options):
    return subprocess.run(args, check=True, stdin=subprocess.DEVNULL, **options)


def release_files(builder, source, commit, root):
    """Clones SOURCE at COMMIT into ROOT/builder.folder, runs `make package`
    there as the builder, and returns the folder of its release files."""
    clone = root / builder.folder
    clone.parent.mkdir(parents=True)
    run(["git", "clone", "--quiet", str(source), str(clone)])
    run(["git", "-C", str(clone), "checkout", "--quiet", "--detach", commit])
    if builder.uncommitted_version:
        lists = clone / "CMakeLists.txt"
        text, count = re.subn(r"^project\(xorbench VERSION [0-9.]+",
                              f"project(xorbench VERSION {builder.uncommitted_version}",
                              lists.read_text(), flags=re.M)
        if count != 1:
            sys.exit("FAILED: CMakeLists.txt names no version to change")
        lists.write_text(text)
    # A builder's own shell: no time of the caller's, nor the make that runs the tests.
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("SOURCE_DATE_EPOCH", "MAKEFLAGS", "MFLAGS", "MAKELEVEL")
                   and not name.startswith("LC_")}
    environment.update(TZ=builder.time_zone, LANG=builder.language, LC_ALL=builder.language)
    log = root / f"{clone.parent.name}.log"
    with log.open("wb") as out:
        done = subprocess.run(["make", "package", f"JOBS={builder.jobs}"], cwd=clone,
                              env=environment, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.STDOUT,
                              preexec_fn=lambda: os.umask(builder.umask))
    printed = log.read_text(errors="replace")
    if done.returncode != 0:
        sys.exit(f"FAILED: make package in {clone} ended with {done.returncode}:\n"
                 + printed[-4000:])
    if builder.uncommitted_version and "changes that are not committed" not in printed:
        sys.exit(f"FAILED: make package in {clone} did not mention the uncommitted changes")
    return clone / "dist"


def listing(path):
    """What an archive holds, entry by entry, with modes, owners and times."""
    if path.name.endswith(".deb"):
        commands = [["ar", "tv", str(path)], ["dpkg-deb", "-c", str(path)],
                    ["dpkg-deb", "-I", str(path)]]
    elif path.name.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            return [f"{info.filename} {info.date_time} {info.external_attr:#010x} "
                    f"{info.create_system} {info.CRC:#010x} {info.file_size} {info.extra!r}"
                    for info in archive.infolist()]
    elif path.name.endswith(".tar.gz"):
        commands = [["tar", "--utc", "-tvzf", str(path)]]
    else:
        commands = [["cat", str(path)]]
    return [line for command in commands for line in
            run(command, capture_output=True, text=True).stdout.splitlines()]


def differences(first, second):
    names = sorted({path.name for path in first.iterdir()} | {path.name for path in second.iterdir()})
    found = []
    for name in names:
        a, b = first / name, second / name
        if not (a.is_file() and b.is_file()):
            found.append(f"{name}: made by one builder only")
        elif a.read_bytes() != b.read_bytes():
            diff = "\n".join(difflib.unified_diff(listing(a), listing(b), "first", "second",
                                                  lineterm=""))
            found.append(f"{name} differs" + (f":\n{diff}" if diff else
                                              " in its bytes; its entries list the same"))
    return found


def other_root(work):
    if OTHER_FILE_SYSTEM.is_dir() and os.access(OTHER_FILE_SYSTEM, os.W_OK) \
            and shutil.disk_usage(OTHER_FILE_SYSTEM).free > ROOM_NEEDED:
        return Path(tempfile.mkdtemp(prefix="xorbench-reproducible-", dir=OTHER_FILE_SYSTEM))
    return Path(tempfile.mkdtemp(prefix="elsewhere-", dir=work))


def main():
    source, work = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    commit = run(["git", "-C", str(source), "rev-parse", "HEAD"], capture_output=True,
                 text=True).stdout.strip()
    elsewhere = other_root(work)
    try:
        dists, started = [], None
        for builder in BUILDERS:
            if started is not None:
                # Waits for the clock, not for a step: the two builds are never
                # less than a minute apart, however long the first one took.
                while time.time() < started + APART:
                    time.sleep(1)
            started = time.time()
            dists.append(release_files(builder, source, commit,
                                       elsewhere if builder.elsewhere else work))
        found = differences(*dists)
    finally:
        shutil.rmtree(elsewhere, ignore_errors=True)
    if found:
        sys.exit("FAILED: the two builders' release files differ:\n" + "\n".join(found))
    print(f"passed: the release files of {commit} are the same bytes for both builders:",
          ", ".join(sorted(path.name for path in dists[0].iterdir())))


if __name__ == "__main__":
    main()
