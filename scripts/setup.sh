#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing from Debian's archive, then build.
set -euo pipefail

QUORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUORVANE_BUILD="$QUORVANE_ROOT/build"

# What building and running the program need, and nothing else: an office PC that only runs
# ./run.sh gets no test libraries or tools.
QUORVANE_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 libgl-dev qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n
  libssl-dev libsqlite3-dev libpq-dev libxlsxwriter-dev libzip-dev libfreexl-dev
  fonts-arphic-ukai fonts-arphic-uming fonts-wqy-zenhei fontconfig
)
# The build beside the program (xs.mdb in build/), the program alone unless with_tests says more.
QUORVANE_CMAKE_OPTIONS=(-DQUORVANE_LAYOUT=beside)

# For ./test.sh, CI and the scripts that test or measure: GoogleTest, Google Benchmark, the format
# check, the screen-reader test, the sheet and PDF checks, and what checks the .deb (file for its
# library dependencies, lintian, desktop-file-validate, appstreamcli).
with_tests() {
  QUORVANE_PACKAGES+=(
    clang-format sqlite3
    libgtest-dev libgmock-dev googletest libbenchmark-dev libxcb1-dev
    poppler-utils xvfb xauth
    dbus at-spi2-core python3 python3-pyatspi python3-openpyxl
    file lintian desktop-file-utils appstream
  )
  QUORVANE_CMAKE_OPTIONS+=(-DQUORVANE_TESTS=ON -DQUORVANE_BENCH=ON -DQUORVANE_SERVER_TESTS=ON)
}

ensure_packages() {
  local missing=()
  for p in "${QUORVANE_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "缺少以下软件包，请以 root 身份运行 / missing packages, run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
  fi
  echo "安装软件包 / installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $line
}

# Builds the targets named (the program and the database tool for run.sh), or everything.
build_quorvane() {
  cmake -S "$QUORVANE_ROOT" -B "$QUORVANE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${QUORVANE_CMAKE_OPTIONS[@]}" >/dev/null
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$QUORVANE_BUILD" -j"$(nproc)" "${targets[@]}"
}
