#!/usr/bin/env python3
"""Every include of the folders that docs/architecture.md rules is one its table
allows. The table follows the heading "What each folder may include": a row
names a folder and, in its second cell, what that folder's files may include,
each in backticks: a header by its path from the top of the tree, every header
of a folder by the folder's name and a slash, a system header in angle
brackets, or "nothing". A file is ruled by the row of the folder it lies in,
not of a folder above it.

    check_includes.py SOURCE_DIR
"""
import os
import re
import sys

RULES_PAGE = "docs/architecture.md"
RULES_HEADING = re.compile(r"^#+ What each folder may include\s*$", re.M)
ROW = re.compile(r"^\|\s*`([^`]+/)`\s*\|(.*)\|\s*$")
NAMED = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")


def read_rules(source):
    """{folder: the set of what its files may include}, from the table."""
    with open(os.path.join(source, RULES_PAGE), encoding="utf-8") as page:
        text = page.read()
    heading = RULES_HEADING.search(text)
    if heading is None:
        return None
    rules = {}
    for line in text[heading.end():].splitlines():
        row = ROW.match(line)
        if row:
            rules[row.group(1)] = set(NAMED.findall(row.group(2)))
        elif rules and not line.startswith("|"):
            break  # the table has ended
    return rules


def allowed(include, rule):
    return include in rule or os.path.dirname(include) + "/" in rule


def stale_names(source, folder, rule):
    """What a row names that is not in the tree, so that the rule says nothing."""
    for name in sorted(rule):
        if name.startswith("<"):
            continue
        if not os.path.exists(os.path.join(source, name)):
            yield f"{RULES_PAGE}: the row of {folder} names {name}, which does not exist"


def broken_includes(source, folder, rule):
    names = sorted(os.listdir(os.path.join(source, folder)))
    files = [name for name in names if name.endswith(SOURCE_SUFFIXES)]
    if not files:
        yield f"{RULES_PAGE}: {folder} holds no source to rule"
    for name in files:
        with open(os.path.join(source, folder, name), encoding="utf-8") as file:
            text = file.read()
        for bracket, include in INCLUDE.findall(text):
            named = f"<{include}>" if bracket == "<" else include
            if not allowed(named, rule):
                yield f"{folder}{name}: includes {named}, which {RULES_PAGE} does not allow"


def main():
    source = os.path.abspath(sys.argv[1])
    rules = read_rules(source)
    if not rules:
        print(f"FAIL: {RULES_PAGE} has no table under 'What each folder may include'")
        return 1
    failures = []
    for folder, rule in rules.items():
        failures += stale_names(source, folder, rule)
        failures += broken_includes(source, folder, rule)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
