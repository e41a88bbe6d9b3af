#!/usr/bin/env python3
"""Refuses a table or column name spelled in a statement's text outside core/names.h.

Every statement takes its names from the constants of core/names.h through schema::sql
(core/statementtext.h), so that a rename is one line. This check reads the names from that header
and lists each string literal of the program's sources that looks like SQL and spells one of them,
and, in the store files (*store.cpp), also a literal that is nothing but names ("班级", "class."). It also lists a
constant of core/names.h that the placeholders of core/statementtext.h leave out.

Screens keep captions that read like column names (学号, 班级): a literal there counts only when it
looks like SQL. The data layer (platform/), the tests and the benchmarks, which compare with bare
statements, are not the program's stores and are not read.
"""
import pathlib
import re
import sys

PROGRAM_FOLDERS = ("app", "classes", "core", "courses", "fees", "journal", "journalview", "payments",
                   "reports", "scores", "shell", "students", "tools", "tuition", "users")
# Their statements still spell the names; they take the constants next.
NOT_YET = set()
NAMES_HEADER = pathlib.Path("core/names.h")
PLACEHOLDERS = pathlib.Path("core/statementtext.h")

CONSTANT = re.compile(r'inline const QString (\w+) = QStringLiteral\("([^"]+)"\);')
NAMESPACE = re.compile(r"^namespace (table|column) \{", re.M)
PLACEHOLDER = re.compile(r'\{"\w+", &(table|column)::(\w+)\}')
# Comments, character literals and string literals, in the order they come: a quote inside a comment
# or a character literal starts no string.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:\\.|[^\'\\\n])*\'|"(?:\\.|[^"\\\n])*"', re.S)
# "from" alone also begins many an English sentence of the tools' help: it counts before a name only.
SQL = re.compile(r"\b(select|insert|update|delete|where|join|order by|group by|values|having|distinct|"
                 r"create|alter|collate|is null|like|limit)\b|\?|[=<>]", re.I)


def constants(header):
    """(namespace, identifier, name) of every constant of the names header."""
    text = header.read_text(encoding="utf-8")
    found = []
    for part in NAMESPACE.finditer(text):
        end = text.index("} // namespace " + part.group(1), part.end())
        found += [(part.group(1), ident, name) for ident, name in CONSTANT.findall(text, part.end(), end)]
    return found


# What is left of a literal of nothing but names once they are taken out.
BETWEEN_NAMES = re.compile(r"[\s.,()\\\"]*")


def word(name):
    return r"(?<![\w{])" + re.escape(name) + r"(?![\w}])"


def spelled(body, names):
    return sorted(n for n in names if re.search(word(n), body))


def faults(path, names):
    text = path.read_text(encoding="utf-8")
    store = path.name.endswith("store.cpp")
    for token in TOKEN.finditer(text):
        literal = token.group(0)
        if not literal.startswith('"'):
            continue
        body = literal[1:-1]
        hits = spelled(body, names)
        sql = SQL.search(body) or any(re.search(r"\bfrom\s+" + re.escape(n) + r"\b", body) for n in hits)
        only_names = BETWEEN_NAMES.fullmatch(re.sub("|".join(word(n) for n in hits), "", body))
        if hits and (sql or (store and only_names)):
            line = text.count("\n", 0, token.start()) + 1
            yield line, body, hits


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    known = constants(root / NAMES_HEADER)
    names = {name for _, _, name in known}
    found = False
    listed = set(PLACEHOLDER.findall((root / PLACEHOLDERS).read_text(encoding="utf-8")))
    for space, ident, _ in known:
        if (space, ident) not in listed:
            found = True
            print(f"{PLACEHOLDERS}: {space}::{ident} has no placeholder", file=sys.stderr)
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or path.relative_to(root) in NOT_YET | {NAMES_HEADER}:
                continue
            for line, body, hits in faults(path, names):
                found = True
                print(f"{path.relative_to(root)}:{line}: {', '.join(hits)} spelled in \"{body}\": "
                      "take it from core/names.h through schema::sql", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
