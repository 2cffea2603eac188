#!/usr/bin/env python3
"""What the release files hold, one check of the table a call:

    check_release_files.py CHECK DIST VERSION SOURCE CMAKE
    check_release_files.py --list

DIST holds the files of tools/make-packages for VERSION; SOURCE is the source
folder, a git checkout, whose commit HEAD the files are made from; CMAKE is the
cmake that builds the source archive.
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
# The zip's texts and the source text each is made from.
WINDOWS_TEXTS = {"README.txt": "docs/README-windows.txt", "CHANGELOG.txt": "CHANGELOG.md",
                 "LICENSE.txt": "LICENSE"}
UTF8_BOM = b"\xef\xbb\xbf"
# Windows versions as the PE header gives them, and the names users know.
WINDOWS_NAMES = {(5, 1): "Windows XP", (6, 0): "Windows Vista", (6, 1): "Windows 7",
                 (6, 2): "Windows 8", (10, 0): "Windows 10"}
# Imports that the runtimes MinGW links in statically may bring, and the first
# Windows that has each; the program must declare at least that.
NEWER_IMPORTS = {
    "GetTickCount64": (6, 0), "InitializeSRWLock": (6, 0), "AcquireSRWLockExclusive": (6, 0),
    "InitializeConditionVariable": (6, 0), "SleepConditionVariableCS": (6, 0),
    "WakeAllConditionVariable": (6, 0), "InitOnceExecuteOnce": (6, 0),
    "GetSystemTimePreciseAsFileTime": (6, 2), "CreateFile2": (6, 2),
}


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

    def committed(self, name):
        """The bytes of the file NAME as the commit HEAD holds it."""
        done = subprocess.run(["git", "-C", str(self.source), "show", f"HEAD:{name}"],
                              capture_output=True, check=True)
        return done.stdout

    def copyright_line(self):
        return next(line for line in self.committed("LICENSE").decode().splitlines()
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
    nothing else; the documents and the samples as the commit holds them."""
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
            expect((root / installed).read_bytes() == release.committed(original),
                   f"{installed} differs from the commit's {original}")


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
        terms = release.committed("LICENSE").decode().split(release.copyright_line())[1]
        for line in filter(None, terms.splitlines()):
            expect(f"\n {line}\n" in copyright_text, f"copyright lacks the licence's {line!r}")
        holder = release.copyright_line().split(") ", 1)[1]
        expect(f"\nCopyright: {holder}\n" in copyright_text, f"copyright names no {holder!r}")


def deb_program_hardening(release):
    """The packaged program is built as Debian builds its own: a position-
    independent executable, its relocations read-only after immediate binding
    (full RELRO), a stack protector and fortified calls, as its ELF headers
    and its imports from the C library show."""
    with tempfile.TemporaryDirectory() as scratch:
        program = str(release.unpacked_deb(Path(scratch)) / "usr/bin/xorbench")
        header = output("readelf", "-h", program)
        segments = output("readelf", "-lW", program)
        dynamic = output("readelf", "-dW", program)
        imports = set(re.findall(r"\bUND (\w+)", output("readelf", "--dyn-syms", "-W", program)))
    expect(re.search(r"^\s*Type:\s+DYN\b", header, re.M), "the program is not position-independent")
    expect(re.search(r"^\s*GNU_RELRO\b", segments, re.M), "the program has no RELRO segment")
    flags_1 = re.search(r"\(FLAGS_1\)\s+Flags:(.*)$", dynamic, re.M)
    flags_1 = set(flags_1.group(1).split()) if flags_1 else set()
    expect("PIE" in flags_1, f"the program is not marked PIE: FLAGS_1 {sorted(flags_1)}")
    expect("NOW" in flags_1 or re.search(r"\(FLAGS\)\s+.*\bBIND_NOW\b", dynamic),
           "the program is not bound immediately (-z now): its RELRO is partial")
    expect("__stack_chk_fail" in imports, "the program has no stack protector")
    fortified = {name for name in imports if re.fullmatch(r"__\w+_chk", name)} - {"__stack_chk_fail"}
    expect(fortified, "the program calls no fortified function (_FORTIFY_SOURCE)")


def man_page(release):
    """xorbench(1) of this version, which man formats without a warning, with its
    sections; its diagnostics are exactly the messages the program holds, and
    the folders of its FILES are the package's own."""
    with tempfile.TemporaryDirectory() as scratch:
        root = release.unpacked_deb(Path(scratch))
        page = root / "usr/share/man/man1/xorbench.1.gz"
        text = gzip.decompress(page.read_bytes()).decode()
        program = (root / "usr/bin/xorbench").read_bytes()
        folders = re.findall(r'^\.I "(/.*)/"$', text.split("\n.SH FILES\n")[-1], re.M)
        expect_equal("the folders of FILES", folders,
                     ["/usr/share/xorbench/samples", "/usr/share/doc/xorbench"])
        for folder in folders:
            expect((root / folder.lstrip("/")).is_dir(), f"the package has no {folder}")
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

def zip_top(release):
    return release.zip.name.removesuffix(".zip")


def zip_program_header(release):
    """What objdump -p prints of the zip's xorbench.exe."""
    with zipfile.ZipFile(release.zip) as archive, tempfile.TemporaryDirectory() as scratch:
        program = archive.extract(f"{zip_top(release)}/xorbench.exe", scratch)
        return output("i686-w64-mingw32-objdump", "-p", program), \
            output("i686-w64-mingw32-windres", "-i", program, "-O", "rc")


def zip_contents(release):
    """One folder of the zip's name with the program, its texts and the samples,
    these as the commit holds them; a program that imports only the system's
    DLLs and whose version resource carries this version."""
    top = zip_top(release)
    expected = {f"{top}/{name}" for name in
                ("xorbench.exe", *WINDOWS_TEXTS, *(f"samples/{s}" for s in SAMPLES))}
    with zipfile.ZipFile(release.zip) as archive:
        files = {name for name in archive.namelist() if not name.endswith("/")}
        expect_equal("the zip's files", files, expected)
        for name in SAMPLES:
            expect(archive.read(f"{top}/samples/{name}")
                   == release.committed(f"samples/{name}"),
                   f"samples/{name} differs from the commit's")
    header, resource = zip_program_header(release)
    imports = re.findall(r"DLL Name: (\S+)", header)
    expect({name.lower() for name in imports} <= SYSTEM_DLLS, f"the program imports {imports}")
    expect_version_resource(release, resource)


# A name of a file in a text: a path of letters, digits and the punctuation of
# names, ending in one of the extensions that the project's files have.
FILE_NAME = re.compile(r"[\w.\\/-]*\w\.(?:md|txt|png|bmp|exe|html|pdf)\b", re.I)


def zip_texts(release):
    """README.txt, CHANGELOG.txt and LICENSE.txt read in Notepad as the source
    texts they are made from: CR LF line ends only, and UTF-8 that is not ASCII
    marked with a byte order mark; they name no file, and link nothing, that
    the zip does not hold; and README.txt explains exactly the messages that
    the Windows program holds."""
    top = zip_top(release)
    with zipfile.ZipFile(release.zip) as archive:
        readme = archive.read(f"{top}/README.txt").decode("utf-8-sig")
        explained = set(re.findall(rf"^  ({ERROR_PREFIX}.*)\r$", readme, re.M))
        expect_equal("the messages of README.txt", explained,
                     program_messages(archive.read(f"{top}/xorbench.exe")))
        held = {name.removeprefix(top + "/").lower() for name in archive.namelist()}
        held |= {name.rsplit("/", 1)[-1] for name in held}
        for name, source_name in WINDOWS_TEXTS.items():
            data = archive.read(f"{top}/{name}")
            source = release.committed(source_name)
            body = data.removeprefix(UTF8_BOM)
            expect(body == source.replace(b"\n", b"\r\n"),
                   f"{name} is not the source's {source_name} with CR LF line ends")
            expect(data.startswith(UTF8_BOM) == (not source.isascii()),
                   f"{name}: a byte order mark {'without' if source.isascii() else 'missing from'} "
                   "UTF-8 beyond ASCII")
            text = body.decode("utf-8")
            expect(not re.search(r"\]\(|<https?:|!\[", text), f"{name} holds Markdown links")
            missing = {found for found in FILE_NAME.findall(text)
                       if found.replace("\\", "/").lower() not in held}
            expect(not missing, f"{name} names {sorted(missing)}, which the zip does not hold")


def zip_program_windows_version(release):
    """xorbench.exe declares, as its operating system and subsystem versions,
    the oldest Windows that has every function it imports, and README.txt, the
    README and docs/windows.md name that Windows."""
    header, _ = zip_program_header(release)
    field = lambda name: int(re.search(rf"^{name}\s+(\d+)$", header, re.M).group(1))
    declared = {what: (field(f"Major{what}Version"), field(f"Minor{what}Version"))
                for what in ("OSystem", "Subsystem")}
    imports = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", header, re.M))
    needed = max([NEWER_IMPORTS[name] for name in imports & NEWER_IMPORTS.keys()] or [(4, 0)])
    expect_equal("the declared operating system and subsystem versions", declared,
                 {"OSystem": needed, "Subsystem": needed})
    required = f"{WINDOWS_NAMES.get(needed, 'Windows %d.%d' % needed)} or later"
    with zipfile.ZipFile(release.zip) as archive:
        readme = archive.read(f"{zip_top(release)}/README.txt").decode("utf-8-sig")
    for name, text in (("README.txt", readme),
                       *((name, release.committed(name).decode())
                         for name in ("README.md", "docs/windows.md"))):
        expect(required in " ".join(text.split()), f"{name} does not say {required!r}")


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
    deb_contents, deb_metadata, deb_program_hardening, man_page, zip_contents, zip_texts,
    zip_program_windows_version, source_archive,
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
