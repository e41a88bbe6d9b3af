#!/usr/bin/env python3
"""The table and the plot of ./bench.sh, from the figures quorvane-bench and the start-up runs wrote."""
import json
import re
import sys
from pathlib import Path

out = Path(sys.argv[1])
SCALES = [1000, 3000, 10000, 15000]
# The older benchmarks name their bare yardstick themselves.
OLD_PAIRS = {
    "StudentBrowserGradeFill/fill_and_repaint": "BareGradeQuery/qstrings",
    "StudentBrowserGradeFill/fill": "BareGradeQuery/qstrings",
    "DataLayerGradeQuery": "BareGradeQuery/qstrings",
    "PrintAllRows": "BarePrintAllQuery/qstrings",
    "ScoreBrowserFill": "BareScoreTableQuery/qstrings",
    "ScoreTableRead": "BareScoreTableQuery/qstrings",
}


def medians(path):
    """Median ms of each benchmark, by its plain name, in the order run."""
    found = {}
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = re.sub(r"/(min_time|iterations|repeats):.*$", "", b["run_name"])
        factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        found[name] = b["real_time"] * factor
    return found


def is_fill(name):
    return "fill" in name.lower()


main = medians(out / "actions-15000.json")
process = json.loads((out / "process.json").read_text())
rows = []
for name, ms in main.items():
    if name.endswith("/bare") or name.startswith("Bare"):
        continue
    bare = main.get(name + "/bare", main.get(OLD_PAIRS.get(name, ""), None))
    ratio = ms / bare if bare else None
    limit = 10000 if "pdf" in name.lower() else 5000 if "export" in name.lower() else 50
    notes = []
    if ms > limit:
        notes.append(f"over {limit} ms")
    if is_fill(name) and ratio and ratio > 1.5:
        notes.append("over 1.5x")
    rows.append((name, ms, bare, ratio, "; ".join(notes) or "ok"))

lines = ["| action | median ms | bare ms | ratio | target |", "|---|---:|---:|---:|---|"]
for name, ms, bare, ratio, note in rows:
    lines.append(
        f"| {name} | {ms:.2f} | {'' if bare is None else f'{bare:.2f}'} | "
        f"{'' if ratio is None else f'{ratio:.2f}'} | {note} |"
    )
lines += [
    "",
    "| process (15,000 students, median of 11 runs) | ms | peak RSS MB | target |",
    "|---|---:|---:|---|",
    f"| start-up to the login window | {process['startup_ms']} | {process['startup_rss_mb']} | "
    f"{'ok' if process['startup_ms'] <= 300 else 'over 300 ms'} |",
    f"| start-up and login, 600,000-iteration password | {process['login_ms']} | {process['login_rss_mb']} | |",
    f"| and the student browser on {process['largest_grade']} | {process['largest_grid_ms']} | "
    f"{process['largest_grid_rss_mb']} | {'ok' if process['largest_grid_rss_mb'] <= 120 else 'over 120 MB'} |",
]
table = "\n".join(lines)
(out / "table.md").write_text(table + "\n")
print(table)

scaled = {n: medians(out / f"actions-{n}.json") for n in SCALES if (out / f"actions-{n}.json").exists()}
if len(scaled) > 1:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fills = [name for name in main if is_fill(name) and name + "/bare" in main]
    fig, axes = plt.subplots(1, len(fills), figsize=(4 * len(fills), 3.6), squeeze=False)
    for ax, name in zip(axes[0], fills):
        xs = sorted(scaled)
        ax.plot(xs, [scaled[n].get(name) for n in xs], "o-", label="Quorvane")
        ax.plot(xs, [scaled[n].get(name + "/bare") for n in xs], "s--", label="bare SQLite C API")
        ax.set_title(name, fontsize=9)
        ax.set_xlabel("students")
        ax.set_ylabel("median ms")
        ax.set_ylim(bottom=0)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(out / "fills.png", dpi=100)
    print(f"\nplot: {out / 'fills.png'}")
