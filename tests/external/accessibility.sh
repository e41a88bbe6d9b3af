#!/usr/bin/env bash
# Drives the real program from outside, as a screen reader or a test robot would: under Xvfb, on its
# own session bus with the accessibility bus, through AT-SPI only.
#   accessibility.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program looks for xs.mdb beside itself, so it runs from a copy in a folder of its own.
mkdir "$work/empty" "$work/school"
cp "$build/quorvane" "$work/empty/"
cp "$build/quorvane" "$work/school/"
printf '%s\n' 'Mima-2026' | QUORVANE_PASSWORD_ITERATIONS=1000 \
  "$build/quorvane-init" --dir "$work/school" --admin '张老师' --password-stdin >/dev/null

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

exec xvfb-run -a -s '-screen 0 1280x1024x24' dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  trap "kill $bus 2>/dev/null" EXIT
  /usr/bin/python3 "$0" "$1"
' "$here/accessibility.py" "$work"
