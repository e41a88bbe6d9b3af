#!/usr/bin/env bash
# Times every screen's actions over a school of 15,000 students beside the bare SQLite C API, the
# start-up, the login and the memory with the largest grid open, and the fills at 1k, 3k, 10k and
# 15k students. Writes build/bench/table.md and build/bench/fills.png. Not part of the tests.
#   ./bench.sh            everything (about five minutes)
#   ./bench.sh --quick    the 15,000-student table only
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
with_tests
QUORVANE_PACKAGES+=(python3-matplotlib)
ensure_packages
build_quorvane quorvane-bench quorvane-startup quorvane-init
out="$QUORVANE_BUILD/bench"
export QT_QPA_PLATFORM=offscreen

echo "== actions over 15,000 students"
QUORVANE_BENCH_STUDENTS=15000 "$out/quorvane-bench" --benchmark_out="$out/actions-15000.json" \
  --benchmark_out_format=json >/dev/null

if [ "${1:-}" != "--quick" ]; then
  for n in 1000 3000 10000; do
    echo "== fills over $n students"
    QUORVANE_BENCH_STUDENTS=$n "$out/quorvane-bench" --benchmark_filter='fill' \
      --benchmark_out="$out/actions-$n.json" --benchmark_out_format=json >/dev/null
  done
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
cat >"$out/process.json" <<JSON
{"startup_ms": $startup_ms, "startup_rss_mb": $startup_rss, "login_ms": $login_ms, "login_rss_mb": $login_rss,
 "largest_grid_ms": $grid_ms, "largest_grid_rss_mb": $grid_rss, "largest_grade": "$grade"}
JSON

# The Debian interpreter, which has the Debian matplotlib.
/usr/bin/python3 "$QUORVANE_ROOT/bench/report.py" "$out"
