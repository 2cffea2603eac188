#!/usr/bin/env python3
"""Every link between the project's documents leads somewhere: each relative
link of a Markdown file names a file of the source tree, and each #anchor a
heading of the page it names (as GitHub makes anchors from headings). Links
inside code blocks and links with a scheme (https:, mailto:) are left alone.

    check_doc_links.py SOURCE_DIR
"""
import os
import re
import sys

SKIPPED_FOLDERS = re.compile(r"^(\..*|build.*|dist)$")
LINK = re.compile(r"\]\(([^)\s]+)\)")
CODE_BLOCK = re.compile(r"^```.*?^```", re.S | re.M)
INLINE_CODE = re.compile(r"`[^`\n]*`")


def documents(source):
    for folder, subfolders, names in os.walk(source):
        subfolders[:] = [s for s in subfolders
                         if not (folder == source and SKIPPED_FOLDERS.match(s))]
        for name in names:
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def anchor_of(heading):
    text = INLINE_CODE.sub(lambda code: code.group(0)[1:-1], heading.strip()).lower()
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(page):
    with open(page, encoding="utf-8") as source:
        text = CODE_BLOCK.sub("", source.read())
    return {anchor_of(match) for match in re.findall(r"^#+ (.*)$", text, re.M)}


def broken_links(page):
    with open(page, encoding="utf-8") as source:
        text = CODE_BLOCK.sub("", source.read())
    for target in LINK.findall(text):
        if re.match(r"[a-z][a-z0-9+.-]*:", target):
            continue
        path, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.isfile(linked):
            yield f"{target}: no such file"
        elif anchor and linked.endswith(".md") and anchor not in anchors(linked):
            yield f"{target}: no such heading in {os.path.basename(linked)}"


def main():
    source = os.path.abspath(sys.argv[1])
    failures = [f"{os.path.relpath(page, source)}: {problem}"
                for page in sorted(documents(source)) for problem in broken_links(page)]
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
