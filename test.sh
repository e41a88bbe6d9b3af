#!/usr/bin/env bash
# Set everything up and run every test: on xs.mdb, then again on a throw-away PostgreSQL server; then
# build the .deb and check it (scripts/package-check.sh).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
with_tests
ensure_packages
# Two test files of one folder that give one suite name to their own fixtures make gtest refuse
# unrelated tests of the folder's executable; the check names the clash before the build.
python3 "$QUORVANE_ROOT/scripts/fixture-names.py" "$QUORVANE_ROOT/tests"
# A statement takes its table and column names from core/names.h, so that a rename is one line; the
# check first shows on planted lines that it still finds what it must.
python3 "$QUORVANE_ROOT/scripts/statement-names.py" --self-test "$QUORVANE_ROOT"
build_quorvane
cd "$QUORVANE_BUILD"
ctest -LE server --output-on-failure -j"$(nproc)" "$@"
# A parameter gtest can only show as bytes puts memory contents into the test's name, which then
# changes from build to build; two cases printed alike give two tests one name. The server copies
# are listed too: their prefix keeps them apart from the file's.
# The list is read whole first: under pipefail, grep -q quitting early could fail ctest -N's write and
# pass the check.
names=$(ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
if grep -q 'byte object' <<<"$names"; then
  echo "test names must print their cases (PrintTo)" >&2
  exit 1
fi
if [ -n "$(sort <<<"$names" | uniq -d)" ]; then
  echo "two tests have one name: their cases must print apart" >&2
  sort <<<"$names" | uniq -d >&2
  exit 1
fi
# Every benchmark once on a small school: they run, and read what the program reads.
"$QUORVANE_ROOT/bench.sh" --smoke
"$QUORVANE_ROOT/scripts/server-tests.sh" "$@"
# The .deb as the package is built, and what it installs.
exec "$QUORVANE_ROOT/scripts/package-check.sh"
