#!/usr/bin/env python3
"""Refuses a table or column name spelled in a statement's text outside core/names.h.

Every statement takes its names from the constants of core/names.h through schema::sql
(core/statementtext.h), so that a rename is one line. This check reads the names from that header
and lists each string literal of the program's sources that looks like SQL and spells one of them,
and, in the store files (*store.cpp), also a literal that is nothing but names ("班级", "class.").
It also lists a constant of core/names.h that the placeholders of core/statementtext.h leave out.

Screens keep captions that read like column names (学号, 班级): a literal there counts only when it
looks like SQL. The data layer (platform/), the tests and the benchmarks, which compare with bare
statements, are not the program's stores and are not read.
"""
import pathlib
import re
import shutil
import sys
import tempfile

PROGRAM_FOLDERS = ("app", "classes", "core", "courses", "fees", "journal", "journalview", "payments",
                   "reports", "scores", "shell", "students", "tools", "tuition", "users")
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


def problems(root):
    """(where, what) of every fault: where is "file:line:", or the placeholder table and the constant."""
    known = constants(root / NAMES_HEADER)
    names = {name for _, _, name in known}
    found = []
    listed = set(PLACEHOLDER.findall((root / PLACEHOLDERS).read_text(encoding="utf-8")))
    for space, ident, _ in known:
        if (space, ident) not in listed:
            found.append((f"{PLACEHOLDERS}: {space}::{ident}", "has no placeholder"))
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or path.relative_to(root) == NAMES_HEADER:
                continue
            for line, body, hits in faults(path, names):
                found.append((f"{path.relative_to(root)}:{line}:",
                              f"{', '.join(hits)} spelled in \"{body}\": take it from core/names.h through "
                              "schema::sql"))
    return found


# Planted lines, each with whether the check must flag it, by the file it stands in.
PLANTS = {
    "classes/plantstore.cpp": [
        ('auto a = db::Query("select 班级 from class where 年级 = ?");', True),
        ('const QString b = QStringLiteral(" and xj.班级 = ?");', True),
        ('const QString c = QStringLiteral("学号");', True),
        ('const QString d = QStringLiteral("class.");', True),
        ('auto e = db::Query(sql<"select {className} from {classes} where {grade} = ?">());', False),
        ("// select 班级 from class where 年级 = ?", False),
        ('const QString f = QStringLiteral("（已有学生）");', False),
    ],
    "classes/formplant.cpp": [
        ('auto g = QStringLiteral("学号");', False),
        ('auto h = db::Query("update xj set 姓名 = ? where 学号 = ?");', True),
        ("auto i = '\"'; auto j = \"select 1\";", False),
    ],
    "tools/plantoptions.cpp": [
        ('auto k = "the password comes from the passfile";', False),
        ('auto l = "insert into \\"use\\" (username) values (?)";', True),
    ],
    "platform/db/plantengine.cpp": [('auto m = "select * from xj";', False)],
}


def self_test(root):
    with tempfile.TemporaryDirectory() as scratch:
        plant = pathlib.Path(scratch)
        (plant / "core").mkdir()
        shutil.copy(root / NAMES_HEADER, plant / NAMES_HEADER)
        # One constant without its placeholder.
        placeholders = (root / PLACEHOLDERS).read_text(encoding="utf-8")
        without = placeholders.replace('{"hash", &column::hash},', "")
        (plant / PLACEHOLDERS).write_text(without, encoding="utf-8")
        expected = {f"{PLACEHOLDERS}: column::hash"}
        for name, lines in PLANTS.items():
            (plant / name).parent.mkdir(parents=True, exist_ok=True)
            (plant / name).write_text("\n".join(text for text, _ in lines) + "\n", encoding="utf-8")
            expected |= {f"{name}:{number}:" for number, (_, flagged) in enumerate(lines, 1) if flagged}
        told = {where for where, _ in problems(plant)}
    missed, wrong = expected - told, told - expected
    for line in sorted(missed):
        print(f"self-test: the check misses {line}", file=sys.stderr)
    for line in sorted(wrong):
        print(f"self-test: the check flags {line}, which it must leave alone", file=sys.stderr)
    return not missed and not wrong


def main():
    arguments = [a for a in sys.argv[1:] if a != "--self-test"]
    root = pathlib.Path(arguments[0] if arguments else ".")
    if "--self-test" in sys.argv and not self_test(root):
        return 1
    found = problems(root)
    for where, what in found:
        print(where, what, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
