#!/usr/bin/env python3
"""What the release files hold, one check of the table a call:

    check_release_files.py CHECK DIST VERSION SOURCE CMAKE
    check_release_files.py --list

DIST holds the files of tools/make-packages for VERSION; SOURCE is the source
folder, a git checkout; CMAKE is the cmake that builds the source archive.
"""
import gzip
import hashlib
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from pathlib import Path

SAMPLES = ("rings.bmp", "tiles.bmp")
# The Windows program's imports: the system's DLLs and the Microsoft C runtime.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comdlg32.dll", "msvcrt.dll"}
ERROR_PREFIX = "エラー："


class Failed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failed(message)


def expect_equal(what, actual, expected):
    if isinstance(expected, set) and actual != expected:
        raise Failed(f"{what}: {sorted(expected - actual)} missing, "
                     f"{sorted(actual - expected)} besides")
    expect(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")


def output(*args, **options):
    done = subprocess.run(args, capture_output=True, stdin=subprocess.DEVNULL, **options)
    expect(done.returncode == 0, f"{args[0]} failed ({done.returncode}): "
                                 f"{done.stderr.decode(errors='replace').strip()}")
    return done.stdout.decode()


class Release:
    def __init__(self, dist, version, source, cmake):
        self.dist, self.version, self.source, self.cmake = dist, version, source, cmake
        architecture = output("dpkg", "--print-architecture").strip()
        self.deb = dist / f"xorbench_{version}_{architecture}.deb"
        self.zip = dist / f"xorbench-{version}-win32.zip"
        self.tarball = dist / f"xorbench-{version}.tar.gz"
        self.architecture = architecture

    def unpacked_deb(self, folder):
        output("dpkg-deb", "-x", str(self.deb), str(folder))
        return folder

    def copyright_line(self):
        return next(line for line in (self.source / "LICENSE").read_text().splitlines()
                    if line.startswith("Copyright "))


# The Debian package

DEB_FILES = {
    "usr/bin/xorbench": "-rwxr-xr-x",
    "usr/share/man/man1/xorbench.1.gz": "-rw-r--r--",
    "usr/share/doc/xorbench/README.md": "-rw-r--r--",
    "usr/share/doc/xorbench/LICENSE": "-rw-r--r--",
    "usr/share/doc/xorbench/copyright": "-rw-r--r--",
    "usr/share/doc/xorbench/changelog.gz": "-rw-r--r--",
    "usr/share/xorbench/samples/rings.bmp": "-rw-r--r--",
    "usr/share/xorbench/samples/tiles.bmp": "-rw-r--r--",
}


def deb_contents(release):
    """Every file where the install rules put it, owned by root, with its mode, and
    nothing else; the documents and the samples as the source holds them."""
    files = {}
    for line in output("dpkg-deb", "-c", str(release.deb)).splitlines():
        mode, owner, _, _, _, path = line.split(None, 5)
        expect_equal(f"the owner of {path}", owner, "root/root")
        if not mode.startswith("d"):
            files[path.removeprefix("./")] = mode
    expect_equal("the .deb's files and their modes", files, DEB_FILES)
    with tempfile.TemporaryDirectory() as scratch:
        root = release.unpacked_deb(Path(scratch))
        same = {f"usr/share/doc/xorbench/{name}": name for name in ("README.md", "LICENSE")}
        same.update({f"usr/share/xorbench/samples/{name}": f"samples/{name}" for name in SAMPLES})
        for installed, original in same.items():
            expect((root / installed).read_bytes() == (release.source / original).read_bytes(),
                   f"{installed} differs from the source's {original}")


def deb_metadata(release):
    """The control fields, the libraries' packages from dpkg-shlibdeps, the Debian
    changelog of this version and the copyright file with the licence's terms."""
    field = lambda name: output("dpkg-deb", "-f", str(release.deb), name).strip()
    expect_equal("Package", field("Package"), "xorbench")
    expect_equal("Version", field("Version"), release.version)
    expect_equal("Architecture", field("Architecture"), release.architecture)
    expect_equal("Section", field("Section"), "utils")
    expect(re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+>", field("Maintainer")),
           f"Maintainer is {field('Maintainer')!r}")
    depends = field("Depends")
    for library in ("libc6", "libgtk-3-0", "libglib2.0-0"):
        expect(re.search(rf"(^|, ){re.escape(library)} \(>= [^)]+\)", depends),
               f"Depends has no versioned {library}, as dpkg-shlibdeps gives it: {depends!r}")
    description = field("Description").splitlines()
    expect(len(description) >= 4 and all(len(line) <= 80 for line in description),
           f"the description is not a synopsis and a long text in lines of 80: {description}")
    with tempfile.TemporaryDirectory() as scratch:
        doc = release.unpacked_deb(Path(scratch)) / "usr/share/doc/xorbench"
        expect_equal("the changelog's newest version",
                     output("dpkg-parsechangelog", "-l", str(doc / "changelog.gz"),
                            "-S", "Version").strip(), release.version)
        copyright_text = (doc / "copyright").read_text()
        terms = (release.source / "LICENSE").read_text().split(release.copyright_line())[1]
        for line in filter(None, terms.splitlines()):
            expect(f"\n {line}\n" in copyright_text, f"copyright lacks the licence's {line!r}")
        holder = release.copyright_line().split(") ", 1)[1]
        expect(f"\nCopyright: {holder}\n" in copyright_text, f"copyright names no {holder!r}")


def man_page(release):
    """xorbench(1) of this version, which man formats without a warning, with its
    sections; its diagnostics are exactly the messages the program holds."""
    with tempfile.TemporaryDirectory() as scratch:
        root = release.unpacked_deb(Path(scratch))
        page = root / "usr/share/man/man1/xorbench.1.gz"
        text = gzip.decompress(page.read_bytes()).decode()
        program = (root / "usr/bin/xorbench").read_bytes()
        done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", str(page)],
                              capture_output=True, env={"LC_ALL": "C.UTF-8", "MANWIDTH": "80",
                                                        "PATH": "/usr/bin:/bin"})
    expect(done.returncode == 0 and not done.stderr,
           f"man formats the page with {done.stderr.decode(errors='replace')!r}")
    expect(re.search(rf'^\.TH XORBENCH 1 "[0-9-]+" "xorbench {re.escape(release.version)}"',
                     text, re.M), "the page's title line does not name this version")
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT", "DIAGNOSTICS",
                    "EXIT STATUS", "FILES"):
        expect(f"\n.SH {section}\n" in text, f"the page has no {section} section")
    documented = set(re.findall(rf"^\.B ({ERROR_PREFIX}.*)$", text, re.M))
    expect_equal("the messages of DIAGNOSTICS", documented, program_messages(program))


def program_messages(program):
    """The error messages that a program holds as code page 932 bytes, without
    their line ends."""
    prefix, found, start = ERROR_PREFIX.encode("cp932"), set(), 0
    while (start := program.find(prefix, start)) >= 0:
        end = program.index(b"\n", start)
        found.add(program[start:end].decode("cp932"))
        start = end
    return found


# The Windows zip

def zip_contents(release):
    """One folder of the zip's name with the program, README.txt, LICENSE.txt and
    the samples, as the source holds them; a program that imports only the
    system's DLLs and whose version resource carries this version."""
    top = release.zip.name.removesuffix(".zip")
    expected = {f"{top}/{name}" for name in
                ("xorbench.exe", "README.txt", "LICENSE.txt", *(f"samples/{s}" for s in SAMPLES))}
    with zipfile.ZipFile(release.zip) as archive:
        files = {name for name in archive.namelist() if not name.endswith("/")}
        expect_equal("the zip's files", files, expected)
        same = {"README.txt": "README.md", "LICENSE.txt": "LICENSE",
                **{f"samples/{name}": f"samples/{name}" for name in SAMPLES}}
        for name, original in same.items():
            expect(archive.read(f"{top}/{name}") == (release.source / original).read_bytes(),
                   f"{name} differs from the source's {original}")
        with tempfile.TemporaryDirectory() as scratch:
            program = Path(archive.extract(f"{top}/xorbench.exe", scratch))
            imports = re.findall(r"DLL Name: (\S+)", output("i686-w64-mingw32-objdump", "-p",
                                                           str(program)))
            expect({name.lower() for name in imports} <= SYSTEM_DLLS,
                   f"the program imports {imports}")
            resource = output("i686-w64-mingw32-windres", "-i", str(program), "-O", "rc")
    expect_version_resource(release, resource)


def expect_version_resource(release, resource):
    values = dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', resource))
    numbers = re.findall(r"^\s*(FILEVERSION|PRODUCTVERSION) ([\d, ]+)$", resource, re.M)
    four = ", ".join([*release.version.split("."), "0"])
    expect_equal("FILEVERSION and PRODUCTVERSION", dict(numbers),
                 {"FILEVERSION": four, "PRODUCTVERSION": four})
    synopsis = output("dpkg-deb", "-f", str(release.deb), "Description").splitlines()[0]
    for name, value in (("FileVersion", release.version), ("ProductVersion", release.version),
                        ("ProductName", "xorbench"), ("FileDescription", synopsis),
                        ("LegalCopyright", release.copyright_line()),
                        ("OriginalFilename", "xorbench.exe")):
        expect_equal(f"the version resource's {name}", values.get(name), value)


# The source archive and the sums

def source_archive(release):
    """The files that git tracks at HEAD, under one folder of the archive's name."""
    prefix = release.tarball.name.removesuffix(".tar.gz") + "/"
    tracked = output("git", "-C", str(release.source), "ls-tree", "-r", "--name-only",
                     "-z", "HEAD").split("\0")
    with tarfile.open(release.tarball) as archive:
        names = {member.name for member in archive if not member.isdir()}
    expect_equal("the archive's files", names, {prefix + name for name in tracked if name})


def source_archive_builds_program_alone(release):
    """The archive, unpacked and configured afresh without the tests, finds GTK
    and nothing else and builds the program alone."""
    with tempfile.TemporaryDirectory() as scratch:
        with tarfile.open(release.tarball) as archive:
            archive.extractall(scratch)
        source = Path(scratch) / release.tarball.name.removesuffix(".tar.gz")
        build = Path(scratch) / "build"
        output(release.cmake, "-S", str(source), "-B", str(build),
               "-DCMAKE_BUILD_TYPE=Release", "-DXORBENCH_TESTS=OFF")
        cache = (build / "CMakeCache.txt").read_text()
        found = set(re.findall(r"^FIND_PACKAGE_MESSAGE_DETAILS_(\w+):", cache, re.M))
        found |= set(re.findall(r"^(\w+)_DIR:PATH=", cache, re.M))
        found |= set(re.findall(r"^(\w+)_FOUND:INTERNAL=1", cache, re.M))
        expect_equal("what the configuration looks for and finds", found, {"PkgConfig", "GTK3"})
        output(release.cmake, "--build", str(build), "-j", "4")
        programs = {path.relative_to(build).as_posix() for path in build.rglob("*")
                    if path.is_file() and path.read_bytes()[:4] == b"\x7fELF"
                    and "CMakeFiles" not in path.parts}
        expect_equal("the programs built", programs, {"xorbench"})


def sums(release):
    """SHA256SUMS holds the right sum of each of the three files, and only theirs."""
    listed = (release.dist / "SHA256SUMS").read_text().splitlines()
    expected = [f"{hashlib.sha256(path.read_bytes()).hexdigest()}  {path.name}"
                for path in (release.deb, release.zip, release.tarball)]
    expect_equal("SHA256SUMS", sorted(listed), sorted(expected))


CHECKS = {check.__name__: check for check in (
    deb_contents, deb_metadata, man_page, zip_contents, source_archive,
    source_archive_builds_program_alone, sums)}


def main():
    if sys.argv[1:] == ["--list"]:
        print(" ".join(CHECKS))
        return
    name, dist, version, source, cmake = sys.argv[1:6]
    try:
        CHECKS[name](Release(Path(dist), version, Path(source), cmake))
    except Failed as failure:
        sys.exit(f"FAILED {name}: {failure}")
    print(f"passed {name}")


if __name__ == "__main__":
    main()
