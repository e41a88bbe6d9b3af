#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from packaging/icons/quorvane.svg. Run it after
# changing the drawing and commit the PNGs with it: the build and the package take them as they are.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
QUORVANE_PACKAGES=(librsvg2-bin)
ensure_packages
icons="$QUORVANE_ROOT/packaging/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/quorvane.svg" -o "$icons/quorvane-$size.png"
done
