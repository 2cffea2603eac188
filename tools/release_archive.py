#!/usr/bin/env python3
"""Writes a folder into a release archive whose bytes depend on the files alone:

    tools/release_archive.py tar.gz|zip ARCHIVE FOLDER TOP TIME

Every file and folder under FOLDER goes into ARCHIVE under the one folder TOP,
in the order of their names' bytes; each entry is given the time TIME (seconds
since the epoch, UTC), a file the mode 0644, or 0755 where its owner may run it,
a folder 0755, and in a tar the owner root. Nothing else of the builder's
machine goes in: not the order its file system lists a folder in, its umask,
its users, its time zone, nor a file name or time in the gzip header.
"""
import gzip
import os
import stat
import sys
import tarfile
import time
import zipfile
from pathlib import Path

# The first time a zip's MS-DOS date can hold.
ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def members(folder, top):
    """(name in the archive, path, mode) of FOLDER itself, as TOP, and of each
    folder and file under it, sorted by the bytes of the name: a folder comes
    before what it holds."""
    found = []
    for path in [folder, *folder.rglob("*")]:
        if path.is_symlink() or not (path.is_dir() or path.is_file()):
            sys.exit(f"release_archive.py: {os.fsencode(path)!r} is neither a file nor a folder")
        executable = path.is_dir() or path.stat().st_mode & stat.S_IXUSR
        found.append(((Path(top) / path.relative_to(folder)).as_posix(), path,
                      0o755 if executable else 0o644))
    return sorted(found, key=lambda member: [os.fsencode(part) for part in
                                             member[0].split("/")])


def write_tar_gz(archive, members, when):
    with open(archive, "wb") as out, \
         gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as packed, \
         tarfile.open(fileobj=packed, mode="w", format=tarfile.PAX_FORMAT) as tar:
        for name, path, mode in members:
            info = tarfile.TarInfo(name)
            info.mtime, info.mode = when, mode
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if path.is_dir():
                info.type = tarfile.DIRTYPE
                tar.addfile(info)
            else:
                info.size = path.stat().st_size
                with path.open("rb") as content:
                    tar.addfile(info, content)


def write_zip(archive, members, when):
    # MS-DOS times are local times: written here as UTC, whatever the builder's zone.
    stamp = time.gmtime(max(when, ZIP_EPOCH))[:6]
    with zipfile.ZipFile(archive, "w") as out:
        for name, path, mode in members:
            if path.is_dir():
                info = zipfile.ZipInfo(name + "/", stamp)
                info.external_attr = (stat.S_IFDIR | mode) << 16 | 0x10  # MS-DOS folder
                out.writestr(info, b"")
            else:
                info = zipfile.ZipInfo(name, stamp)
                info.external_attr = (stat.S_IFREG | mode) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                out.writestr(info, path.read_bytes(), compresslevel=9)


WRITERS = {"tar.gz": write_tar_gz, "zip": write_zip}


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in WRITERS or not sys.argv[5].isdigit():
        sys.exit(__doc__)
    kind, archive, folder, top, when = sys.argv[1:]
    WRITERS[kind](Path(archive), members(Path(folder), top), int(when))


if __name__ == "__main__":
    main()
