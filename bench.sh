#!/usr/bin/env bash
# Times every screen's actions over a school of 15,000 students, each round the program beside the
# same statements on the bare SQLite C API and the same strings in a bare Qt view (bench/actions.h);
# the growth of each action from 1,000 to 100,000 students; the student browser's fill on a throw-away
# PostgreSQL server beside the same fill on xs.mdb, where PostgreSQL 15 is installed (as
# scripts/server-tests.sh installs it for ./test.sh); the start-up, the login and the memory
# with the largest grid open; the demo school of 200,000 students made, and the report of every
# student of 100,000 written to PDF with its peak memory. Writes build/bench/table.md and build/bench/growth.png.
#   ./bench.sh            everything
#   ./bench.sh --quick    the 15,000-student table only
#   ./bench.sh --smoke    every benchmark once on two small schools: each runs, a grid it fills shows
#                         rows, the bare side reads the rows the program read, and no statement count
#                         grows with the school. No time is judged. Part of ./test.sh.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
with_tests
mode=${1:-}
out="$QUORVANE_BUILD/bench"
export QT_QPA_PLATFORM=offscreen

# run_bench NAME STUDENTS [ARGS]: the benchmarks over a school of that size, into NAME.json; the
# output kept in NAME.log and shown when a benchmark fails.
run_bench() {
  local name=$1 students=$2
  shift 2
  if ! QUORVANE_BENCH_STUDENTS=$students "$out/quorvane-bench" --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json "$@" >"$out/$name.log" 2>&1; then
    grep -v propagateSizeHints "$out/$name.log" | tail -40 >&2
    echo "benchmark over $students students failed (see $out/$name.log)" >&2
    return 1
  fi
}

if [ "$mode" = --smoke ]; then
  build_quorvane quorvane-bench
  status=0
  for n in 300 1200; do
    QUORVANE_BENCH_SMOKE=1 run_bench "smoke-$n" "$n" || status=1
  done
  /usr/bin/python3 "$QUORVANE_ROOT/bench/smoke.py" "$out/smoke-300.json" "$out/smoke-1200.json" || status=1
  exit $status
fi

QUORVANE_PACKAGES+=(python3-matplotlib)
ensure_packages
build_quorvane quorvane quorvane-bench quorvane-startup quorvane-init quorvane-mapped quorvane-barewindow

echo "== actions over 15,000 students, 21 rounds"
run_bench actions-15000 15000

source "$QUORVANE_ROOT/scripts/throwaway-server.sh"
if [ -x "$PG_BIN/initdb" ]; then
  echo "== the student browser's largest grade on a throw-away PostgreSQL server, 21 rounds"
  # In a shell of its own, so that the server's environment names it for this benchmark only, and the
  # server stops when it is done.
  (
    start_throwaway_server
    "${run_as[@]}" "$PG_BIN/createdb" -h "$PG_ROOT" -U quorvane quorvane
    PGDATABASE=quorvane run_bench server-15000 15000 --benchmark_filter=on_server
  )
else
  echo "== skipped: the student browser on a PostgreSQL server (no $PG_BIN/initdb; scripts/server-tests.sh installs PostgreSQL 15)"
fi

if [ "$mode" != --quick ]; then
  for n in 1000 100000; do
    echo "== growth: actions over $n students, 5 rounds"
    QUORVANE_BENCH_ROUNDS=5 run_bench "actions-$n" "$n"
  done
fi

if [ "$mode" != --quick ]; then
  # The whole process in ms, and its peak memory in MB: ELAPSED_MS RSS_MB, from quorvane-startup's report.
  echo "== the largest demo school (200,000 students), made"
  big=$(mktemp -d)
  start=$(date +%s%N)
  echo benchpassword | "$QUORVANE_BUILD/quorvane-init" --dir "$big" --admin bench --password-stdin --demo \
    --students 200000 >/dev/null
  demo_ms=$((($(date +%s%N) - start) / 1000000))
  rm -rf "$big"
  echo "== the report of every student of 100,000 to PDF"
  big=$(mktemp -d)
  echo benchpassword | "$QUORVANE_BUILD/quorvane-init" --dir "$big" --admin bench --password-stdin --demo \
    --students 100000 >/dev/null
  start=$(date +%s%N)
  print_rss=$("$out/quorvane-startup" "$big" bench benchpassword --print-all-students "$big/all.pdf" |
    awk '/peak_rss_kb/ {print $2}')
  print_ms=$((($(date +%s%N) - start) / 1000000))
  print_pages=$(pdfinfo "$big/all.pdf" | awk '/^Pages:/ {print $2}')
  rm -rf "$big"
  cat >"$out/print.json" <<JSON
{"demo_students": 200000, "demo_ms": $demo_ms, "print_students": 100000, "print_ms": $print_ms,
 "print_rss_mb": $((print_rss / 1024)), "print_pages": $print_pages}
JSON
fi

echo "== start-up, login (600,000 iterations), memory"
school=$(mktemp -d)
trap 'rm -rf "$school"' EXIT
echo benchpassword | "$QUORVANE_BUILD/quorvane-init" --dir "$school" --admin bench --password-stdin --demo \
  --students 15000 >/dev/null
grade=$(sqlite3 "$school/xs.mdb" "select 年级 from xj join class on xj.班级 = class.班级 group by 年级 order by count(*) desc limit 1")
# The median of eleven runs of the whole process, in ms; the peak memory of the last run.
time_process() {
  local times=() rss=0
  for _ in $(seq 11); do
    local start end
    start=$(date +%s%N)
    rss=$("$out/quorvane-startup" "$@" | awk '/peak_rss_kb/ {print $2}')
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p)
  echo "$(awk -v us="$median" 'BEGIN {printf "%.1f", us / 1000}') $((rss / 1024))"
}
read -r startup_ms startup_rss < <(time_process "$school")
read -r login_ms login_rss < <(time_process "$school" bench benchpassword)
read -r grid_ms grid_rss < <(time_process "$school" bench benchpassword "$grade")

echo "== start-up on a display (Xvfb), to the login window mapped"
# The program finds its xs.mdb beside itself.
cp "$QUORVANE_BUILD/quorvane" "$school/quorvane"
xvfb_display=$(mktemp)
Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp >"$xvfb_display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$school" "$xvfb_display"' EXIT
for _ in $(seq 100); do
  [ -s "$xvfb_display" ] && break
  sleep 0.1
done
# The median of eleven starts to the first window mapped, in ms, and the memory of the last then.
time_mapped() {
  local times=() rss=0 line
  for _ in $(seq 11); do
    line=$(DISPLAY=":$(head -1 "$xvfb_display")" QT_QPA_PLATFORM=xcb "$out/quorvane-mapped" "$@")
    times+=("$(awk '{print $2}' <<<"$line")")
    rss=$(awk '{print $4}' <<<"$line")
  done
  echo "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p) $((rss / 1024))"
}
read -r mapped_ms mapped_rss < <(time_mapped "$school/quorvane")
read -r bare_mapped_ms bare_mapped_rss < <(time_mapped "$out/quorvane-barewindow")

cat >"$out/process.json" <<JSON
{"startup_ms": $startup_ms, "startup_rss_mb": $startup_rss, "login_ms": $login_ms, "login_rss_mb": $login_rss,
 "largest_grid_ms": $grid_ms, "largest_grid_rss_mb": $grid_rss, "largest_grade": "$grade",
 "mapped_ms": $mapped_ms, "mapped_rss_mb": $mapped_rss, "bare_mapped_ms": $bare_mapped_ms,
 "bare_mapped_rss_mb": $bare_mapped_rss}
JSON

# The Debian interpreter, which has the Debian matplotlib.
/usr/bin/python3 "$QUORVANE_ROOT/bench/report.py" "$out"
