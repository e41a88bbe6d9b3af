#!/usr/bin/env python3
"""Refuses two test files of one folder that give one test suite name to different fixtures.

The files of a folder link into one executable; gtest then refuses every test of a suite whose name
two fixture classes share (each file's own, in its unnamed namespace), and with them tests that have
nothing to do with the clash. A suite may span files only when its fixture comes from a shared header
or when every file uses it with plain TEST.
"""
import pathlib
import re
import sys
from collections import defaultdict

TEST = re.compile(r"\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b[^;]*$", re.M)


def clashes(folder):
    uses = defaultdict(set)  # suite -> {(file, kind)}
    local = defaultdict(set)  # suite -> files that define its fixture themselves
    for source in sorted(folder.glob("*.cpp")):
        text = source.read_text(encoding="utf-8")
        defined = set(CLASS.findall(text))
        for macro, suite in TEST.findall(text):
            kind = "TEST" if macro == "TEST" else "fixture"
            uses[suite].add((source.name, kind))
            if kind == "fixture" and suite in defined:
                local[suite].add(source.name)
    for suite, where in sorted(uses.items()):
        files = {f for f, _ in where}
        kinds = {k for _, k in where}
        if len(files) > 1 and (local[suite] or len(kinds) > 1):
            yield suite, sorted(files)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "tests")
    found = False
    for folder in sorted(p for p in root.iterdir() if p.is_dir()):
        for suite, files in clashes(folder):
            found = True
            print(f"{folder}: test suite {suite} is defined by more than one file: {', '.join(files)}",
                  file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
