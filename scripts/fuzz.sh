#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz and runs each for the given
# number of seconds (10 unless given), printing its executions and whether it found anything. The
# spreadsheet readers' corpora start from fuzz/seeds/<target> and, for whole files, tests/data.
# Findings are kept as build-fuzz/findings/<target>/crash-*; rerun one with
#   build-fuzz/fuzz/fuzz_<target> build-fuzz/findings/<target>/crash-…
set -euo pipefail
source "$(dirname "$0")/setup.sh"
QUORVANE_PACKAGES+=(clang)
ensure_packages
SECONDS_EACH=${1:-10}
FUZZ_BUILD="$QUORVANE_ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$QUORVANE_ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON \
  -DQUORVANE_BENCH=OFF >/dev/null
targets=(fuzz_dates fuzz_numbers fuzz_keys fuzz_runsql fuzz_password fuzz_placeholders fuzz_csv fuzz_xlsx fuzz_sheetfile)
# A workbook's parts and whole files are larger than a typed entry.
declare -A max_len=([csv]=8192 [xlsx]=20000 [sheetfile]=65536)
cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  mkdir -p "$FUZZ_BUILD/findings/$name" "$FUZZ_BUILD/corpus/$name"
  if [ -d "$QUORVANE_ROOT/fuzz/seeds/$name" ]; then
    cp -n "$QUORVANE_ROOT/fuzz/seeds/$name"/* "$FUZZ_BUILD/corpus/$name/"
  fi
  if [ "$name" = sheetfile ]; then
    cp -n "$QUORVANE_ROOT"/tests/data/*.{xlsx,xls,csv,doc} "$FUZZ_BUILD/corpus/$name/"
  fi
  log="$FUZZ_BUILD/findings/$name.log"
  if "$FUZZ_BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=25 -max_len="${max_len[$name]:-512}" \
      -artifact_prefix="$FUZZ_BUILD/findings/$name/" "$FUZZ_BUILD/corpus/$name" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING (see $log)"
    status=1
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
  printf '%-10s %10s runs in %ss  %s\n' "$name" "$runs" "$SECONDS_EACH" "$result"
done
exit $status
