#!/usr/bin/env python3
"""The table and the growth plot of ./bench.sh, from the figures quorvane-bench and the start-up
runs wrote. Times are CPU medians of the rounds, with their min and max; wall time beside."""
import json
import platform
import subprocess
import sys
from datetime import datetime, timezone
from pathlib import Path

out = Path(sys.argv[1])
MAIN = 15000
GROWTH = [1000, 15000, 100000]
LIMIT = 1.3


def results(students):
    path = out / f"actions-{students}.json"
    if not path.exists():
        return {}
    return {b["name"].split("/iterations:")[0]: b for b in json.loads(path.read_text())["benchmarks"]}


def cell(b, side, clock="cpu"):
    key = f"{side}_{clock}_ms"
    if f"{key}_median" not in b:
        return ""
    return f"{b[key + '_median']:.2f} ({b[key + '_min']:.2f}–{b[key + '_max']:.2f})"


def median(b, side, clock="cpu"):
    return b.get(f"{side}_{clock}_ms_median")


def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else ""


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    load = Path("/proc/loadavg").read_text().split()[:3] if Path("/proc/loadavg").exists() else []
    cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    return f"{cpu}, {cores} cores, load average {' '.join(load)}"


main = results(MAIN)
lines = [
    f"Measured {datetime.now(timezone.utc):%Y-%m-%d %H:%M} UTC on {machine()}; {MAIN:,} students.",
    "CPU ms per run: median (min–max) of the rounds, each round the program and its references in turn.",
    "",
    "| action | shown | statements | bare | bare Qt | handler | program | handler ÷ bare | program ÷ bare Qt "
    "| program wall | note |",
    "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|",
]
others = []
for name, b in main.items():
    if b.get("error_occurred"):
        lines.append(f"| {name} | | | | | | | | | | FAILED: {b.get('error_message', '')} |")
        continue
    if median(b, "handler") is None:
        others.append((name, b))
        continue
    notes = []
    fills = median(b, "bare_qt") is not None
    handler_ratio = median(b, "handler") / median(b, "bare") if median(b, "bare") else None
    paint_ratio = median(b, "program") / median(b, "bare_qt") if fills and median(b, "bare_qt") else None
    if fills and handler_ratio and handler_ratio > LIMIT:
        notes.append(f"handler {handler_ratio:.2f}× bare")
    if paint_ratio and paint_ratio > LIMIT:
        notes.append(f"program {paint_ratio:.2f}× bare Qt")
    wall = median(b, "program", "wall")
    limit = 10000 if "pdf" in name.lower() else 100 if name.endswith("/open") else 50
    if wall > limit:
        notes.append(f"over {limit} ms")
    lines.append(
        f"| {name} | {b.get('shown', 0):.0f} | {b.get('statements', 0):.0f} | {cell(b, 'bare')} | "
        f"{cell(b, 'bare_qt')} | {cell(b, 'handler')} | {cell(b, 'program')} | "
        f"{ratio(median(b, 'handler'), median(b, 'bare'))} | "
        f"{ratio(median(b, 'program'), median(b, 'bare_qt'))} | {wall:.2f} | {'; '.join(notes) or 'ok'} |"
    )

lines += ["", "| benchmark | side | CPU ms | wall ms |", "|---|---|---:|---:|"]
for name, b in others:
    sides = sorted({k[: -len("_cpu_ms_median")] for k in b if k.endswith("_cpu_ms_median")})
    for side in sides:
        lines.append(f"| {name} | {side} | {cell(b, side)} | {cell(b, side, 'wall')} |")

server_path = out / "server-15000.json"
lines += ["", "| on a PostgreSQL server | side | CPU ms | wall ms |", "|---|---|---:|---:|"]
if server_path.exists():
    for b in json.loads(server_path.read_text())["benchmarks"]:
        name = b["name"].split("/iterations:")[0]
        for side in ("server", "file"):
            lines.append(f"| {name} ({b.get('students', 0):.0f} students) | {side} | {cell(b, side)} | "
                         f"{cell(b, side, 'wall')} |")
else:
    lines.append("| not run: no PostgreSQL 15 on this machine | | | |")

process_path = out / "process.json"
if process_path.exists():
    process = json.loads(process_path.read_text())
    lines += [
        "",
        f"| process ({MAIN:,} students, median of 11 runs) | ms | peak RSS MB | target |",
        "|---|---:|---:|---|",
        f"| start-up to the login window | {process['startup_ms']} | {process['startup_rss_mb']} | "
        f"{'ok' if process['startup_ms'] <= 300 else 'over 300 ms'} |",
        f"| start-up and login, 600,000-iteration password | {process['login_ms']} | "
        f"{process['login_rss_mb']} | |",
        f"| and the student browser on {process['largest_grade']} | {process['largest_grid_ms']} | "
        f"{process['largest_grid_rss_mb']} | |",
        f"| the real quorvane on Xvfb, exec to the login window mapped | {process['mapped_ms']} | "
        f"{process['mapped_rss_mb']} | {'ok' if process['mapped_ms'] <= 300 else 'over 300 ms'} |",
        f"| bare Qt: one window mapped | {process['bare_mapped_ms']} | {process['bare_mapped_rss_mb']} | |",
    ]

print_path = out / "print.json"
if print_path.exists():
    printed = json.loads(print_path.read_text())
    lines += [
        "",
        "| whole process, once | s | peak RSS MB | target |",
        "|---|---:|---:|---|",
        f"| quorvane-init --demo --students {printed['demo_students']:,} | {printed['demo_ms'] / 1000:.1f} | | "
        f"{'ok' if printed['demo_ms'] <= 30000 else 'over 30 s'} |",
        f"| every student of {printed['print_students']:,} to PDF ({printed['print_pages']:,} pages), "
        f"log-in included | {printed['print_ms'] / 1000:.1f} | {printed['print_rss_mb']} | "
        f"{'ok' if printed['print_rss_mb'] <= 150 else 'over 150 MB'} |",
    ]

# Growth: each action's program time at each size, per row where its grid shows rows, and its
# statements, which must not grow with the school.
grown = {n: results(n) for n in GROWTH}
sizes = [n for n in GROWTH if grown[n]]
if len(sizes) > 1:
    lines += [
        "",
        "| growth: CPU ms median, µs per row shown, statements | " + " | ".join(f"{n:,}" for n in sizes) + " |",
        "|---|" + "---:|" * len(sizes),
    ]
    for name, b in main.items():
        if median(b, "program") is None:
            continue
        row = []
        for n in sizes:
            g = grown[n].get(name)
            if not g or median(g, "program") is None:
                row.append("")
                continue
            ms = median(g, "program")
            per_row = f" · {1000 * ms / g['shown']:.1f} µs" if g.get("shown") else ""
            row.append(f"{ms:.2f}{per_row} · {g.get('statements', 0):.0f}")
        lines.append(f"| {name} | " + " | ".join(row) + " |")

table = "\n".join(lines)
(out / "table.md").write_text(table + "\n")
print(table)

if len(sizes) > 1:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fills = [name for name, b in main.items() if median(b, "bare_qt") is not None]
    columns = 4
    rows = (len(fills) + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(4 * columns, 3.2 * rows), squeeze=False)
    for ax in axes.flat[len(fills):]:
        ax.axis("off")
    for ax, name in zip(axes.flat, fills):
        for side, style, label in [
            ("program", "o-", "Quorvane"),
            ("bare_qt", "^:", "bare Qt"),
            ("bare", "s--", "bare SQLite"),
        ]:
            xs = [n for n in sizes if name in grown[n] and median(grown[n][name], side) is not None]
            ax.plot(xs, [median(grown[n][name], side) for n in xs], style, label=label)
        ax.set_title(name, fontsize=8)
        ax.set_xscale("log")
        ax.set_xlabel("students")
        ax.set_ylabel("CPU ms (median)")
        ax.set_ylim(bottom=0)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(out / "growth.png", dpi=90)
    print(f"\nplot: {out / 'growth.png'}")
