#!/usr/bin/env python3
"""The package's build installed to other prefixes than its own, as CONTRIBUTING
shows (`cmake --install BUILD --prefix ...`), and under DESTDIR as a packager
stages it: each time the man page names the folders the samples and the
documentation really went to, its FILES as man shows them, and its example,
run by the shell as the page prints it, goes into the samples' folder.

    test_install_prefix.py BUILD CMAKE WORK
"""
import dataclasses
import gzip
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path


@dataclasses.dataclass(frozen=True)
class Case:
    prefix: str            # in WORK unless absolute
    given_relative: bool = False  # given to cmake as it is, from WORK
    staged: bool = False   # installed under DESTDIR=WORK/stage


CASES = {
    # A hyphen, which troff shows as a hyphen or a dash unless it is escaped.
    "home_prefix": Case("home/.local-1"),
    # A space and an apostrophe, which the example's cd must quote for the
    # shell; given relative, which the install takes from the current folder.
    "quoted_relative_prefix": Case("tools/../builder's tools/xorbench", given_relative=True),
    "staged_for_packaging": Case("/opt/xorbench", staged=True),
}


class Failed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failed(message)


def shown_page(page):
    """The page as man prints it, wide enough that no path is broken."""
    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", str(page)],
                          capture_output=True, env={"LC_ALL": "C.UTF-8", "MANWIDTH": "200",
                                                    "PATH": "/usr/bin:/bin"})
    expect(done.returncode == 0 and not done.stderr,
           f"man formats the page with {done.stderr.decode(errors='replace')!r}")
    return done.stdout.decode()


def section(text, name):
    match = re.search(rf"^{name}\n(.*?)(?=^\S)", text, re.M | re.S)
    expect(match, f"the page shows no {name} section")
    return [line.strip() for line in match.group(1).splitlines() if line.strip()]


def check(case, build, cmake, work):
    prefix = os.path.normpath(work / case.prefix)
    environment = dict(os.environ)
    environment.pop("DESTDIR", None)
    root = Path("/")
    if case.staged:
        root = work / "stage"
        environment["DESTDIR"] = str(root)
    subprocess.run([cmake, "--install", str(build.resolve()), "--prefix",
                    case.prefix if case.given_relative else prefix],
                   check=True, env=environment, cwd=work, stdout=subprocess.DEVNULL)
    installed = root / prefix.lstrip("/")
    samples, doc = f"{prefix}/share/xorbench/samples", f"{prefix}/share/doc/xorbench"
    for name in ("rings.bmp", "tiles.bmp"):
        expect((installed / "share/xorbench/samples" / name).is_file(), f"no {name} in {samples}")
    expect((installed / "share/doc/xorbench/README.md").is_file(), f"no README.md in {doc}")

    page = installed / "share/man/man1/xorbench.1.gz"
    # groff shows a bare - as a hyphen and a bare ' as a closing quote (Debian's
    # man tweaks them back; others do not): the page must escape them.
    source = gzip.decompress(page.read_bytes()).decode()
    bare = [line for line in source.splitlines()
            if "/share/" in line and re.search(r"(?<!\\)[-']", line)]
    expect(not bare, f"the page writes - or ' unescaped: {bare}")
    text = shown_page(page)
    folders = [line for line in section(text, "FILES") if line.endswith("/")]
    expect(folders == [f"{samples}/", f"{doc}/"],
           f"FILES names {folders}, not {[samples + '/', doc + '/']}")
    example = next((line for line in section(text, "EXAMPLES") if line.startswith("cd ")), None)
    expect(example and example.endswith(" && xorbench"), f"the example is {example!r}")
    if case.staged:
        expect(example == f"cd {samples} && xorbench", f"the example is {example!r}")
    else:
        listed = subprocess.run(["sh", "-c", example.removesuffix("xorbench") + "ls"],
                                capture_output=True, text=True, cwd="/")
        expect(listed.returncode == 0 and listed.stdout.split() == ["rings.bmp", "tiles.bmp"],
               f"the example's {example!r} lists {listed.stdout!r} {listed.stderr!r}")


def main():
    build, cmake, work = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3]).resolve()
    failed = []
    for name, case in CASES.items():
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir(parents=True)
        try:
            check(case, build, cmake, work)
            print(f"passed {name}")
        except Failed as failure:
            failed.append(f"FAILED {name}: {failure}")
    if failed:
        sys.exit("\n".join(failed))


if __name__ == "__main__":
    main()
