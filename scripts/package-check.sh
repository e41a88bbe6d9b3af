#!/usr/bin/env bash
# Builds the .deb as the package is built (Release, the installed layout, no tests or benchmarks) in
# build/package and checks it as a school's IT person would meet it: lintian finds no error, the menu
# entry and the AppStream file are valid, and the programs unpacked from it answer --version, make a
# database and start up to the login window under the offscreen platform, each user's data in the
# user's own folders.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
with_tests
ensure_packages

PACKAGE_BUILD="$QUORVANE_BUILD/package"
cmake -S "$QUORVANE_ROOT" -B "$PACKAGE_BUILD" -DCMAKE_BUILD_TYPE=Release -DQUORVANE_LAYOUT=installed \
  -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$PACKAGE_BUILD" -j"$(nproc)"
rm -f "$PACKAGE_BUILD"/quorvane_*.deb
(cd "$PACKAGE_BUILD" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$PACKAGE_BUILD/CMakeCache.txt")
deb="$PACKAGE_BUILD/quorvane_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }

fail() {
  echo "package check: $*" >&2
  exit 1
}

echo "== lintian $(basename "$deb")"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the dependencies were not computed from the libraries"
# The intake sheets' readers: an .xlsx through libzip, an .xls through libfreexl.
for library in libzip4 libfreexl1; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the package does not depend on $library"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.quorvane.Quorvane.desktop" ||
  fail "the menu entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" ||
  fail "the AppStream file is not valid"

# As on a desk: a home of its own, no display for --version, the offscreen platform for the window.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
[ "$(QT_QPA_PLATFORM=xcb "$root/usr/bin/quorvane" --version)" = "quorvane $version" ] ||
  fail "quorvane --version does not say $version"
[ "$(QT_QPA_PLATFORM=xcb "$root/usr/bin/quorvane-init" --version)" = "quorvane-init $version" ] ||
  fail "quorvane-init --version does not say $version"

# Starts the unpacked program under the offscreen platform for a few seconds. Still running at the
# end means it waits at its login window; a database it cannot use is told on standard error (and in
# a message box, which would wait as well).
start_program() {
  local status=0
  QT_QPA_PLATFORM=offscreen timeout 8 "$root/usr/bin/quorvane" >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}
expect_login_window() {
  local status
  status=$(start_program)
  [ "$status" = 124 ] || fail "the program ended ($status) before its login window: $(cat "$work/err")"
  if grep -q '数据库' "$work/err"; then fail "the program refused its database: $(cat "$work/err")"; fi
}

data="$XDG_DATA_HOME/quorvane"
start_program >/dev/null
grep -qF "在文件夹 $data 中没有数据库文件 xs.mdb" "$work/err" && grep -qxF 'quorvane-init --dir ~/data/quorvane' "$work/err" ||
  fail "without a database the program does not name $data and the command: $(cat "$work/err")"
[ ! -e "$data/xs.mdb" ] || fail "the program made a database of its own"

export QUORVANE_PASSWORD_ITERATIONS=1000
# quorvane-init without --dir makes the database where the program looks for it.
printf '%s\n' 'Mima-2026' | "$root/usr/bin/quorvane-init" --admin 教务处 --password-stdin >/dev/null 2>&1 ||
  fail "quorvane-init could not make $data/xs.mdb"
[ -f "$data/xs.mdb" ] || fail "quorvane-init without --dir did not make $data/xs.mdb"
expect_login_window

# An office that keeps xs.mdb in a folder of its own names it in quorvane.ini.
school="$work/school"
mkdir "$school"
printf '%s\n' 'Mima-2026' | "$root/usr/bin/quorvane-init" --dir "$school" --admin 教务处 --password-stdin \
  >/dev/null 2>&1 || fail "quorvane-init --dir $school failed"
rm "$data/xs.mdb"
mkdir -p "$XDG_CONFIG_HOME/quorvane"
printf '[database]\ndir=%s\n' "$school" >"$XDG_CONFIG_HOME/quorvane/quorvane.ini"
expect_login_window
echo "package check: $(basename "$deb") passes"
