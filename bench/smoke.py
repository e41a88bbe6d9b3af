#!/usr/bin/env python3
"""The smoke run's check: every benchmark ran without an error at both school sizes, and no action's
statement count grows with the school (one statement per student or per class would). Times are not
judged: the run is too short and the machine too busy for them to mean anything."""
import json
import sys
from pathlib import Path


def counters(path):
    """Each benchmark's counters by name; the names of those that failed."""
    found, failed = {}, []
    for b in json.loads(Path(path).read_text())["benchmarks"]:
        if b.get("error_occurred"):
            failed.append(f"{b['name']}: {b.get('error_message', '')}")
        found[b["name"].split("/iterations:")[0]] = b
    return found, failed


small, small_failed = counters(sys.argv[1])
large, large_failed = counters(sys.argv[2])
problems = small_failed + large_failed
for name, b in small.items():
    if name not in large:
        problems.append(f"{name}: ran on the small school only")
        continue
    if "statements" in b and large[name].get("statements", 0) > b["statements"]:
        problems.append(
            f"{name}: {b['statements']:.0f} statements on the small school, "
            f"{large[name]['statements']:.0f} on the larger one"
        )
for problem in problems:
    print(f"bench smoke: {problem}", file=sys.stderr)
print(f"bench smoke: {len(small)} benchmarks, {len(problems)} problems")
sys.exit(1 if problems else 0)
