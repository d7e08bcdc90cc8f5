#!/usr/bin/env python3
"""Prints every figure of one benchmark program's run next to the saved baseline's.

Usage: bench-compare.py NOW.json [BASELINE.json]

Both files are Google Benchmark's JSON output (--benchmark_out_format=json). Each row is one
figure of one benchmark: its time, its CPU time and each of its counters, the baseline's
figure and the ratio now / baseline. Times are shown in the unit of the run; a time ratio
above 1 is slower. With repetitions, the aggregates (mean, median, ...) are compared rather
than each repetition.
"""

import json
import math
import signal
import sys

# Keys of a benchmark entry that are not figures.
NOT_FIGURES = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "time_unit", "aggregate_name", "aggregate_unit",
    "label", "error_occurred", "error_message", "skipped", "skip_message", "big_o", "rms",
}
TIME_FIGURES = ("real_time", "cpu_time")
FIGURE_NAMES = {"real_time": "time", "cpu_time": "cpu"}
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# A time this much away from the baseline is marked; less is taken for noise.
NOTABLE = 0.10


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def entries(run):
    """The entries to compare, by name: the aggregates where a benchmark was repeated."""
    benchmarks = run.get("benchmarks", [])
    repeated = {b.get("run_name") for b in benchmarks if b.get("run_type") == "aggregate"}
    chosen = {}
    for b in benchmarks:
        if b.get("run_type") != "aggregate" and b.get("run_name") in repeated:
            continue
        chosen.setdefault(b["name"], b)
    return chosen


def error_of(entry):
    if entry.get("error_occurred") or entry.get("skipped"):
        return entry.get("error_message") or entry.get("skip_message") or "skipped"
    return None


def figures(entry):
    """(figure, value in the entry's own unit) in the order of the entry."""
    out = []
    for key, value in entry.items():
        if key in NOT_FIGURES or isinstance(value, bool) or not isinstance(value, (int, float)):
            continue
        out.append((key, float(value)))
    return out


def time_in(value, entry, unit):
    return value * NANOSECONDS[entry.get("time_unit", "ns")] / NANOSECONDS[unit]


def show(value, unit=""):
    if math.isnan(value):
        return "nan"
    if value != 0 and (abs(value) >= 1e4 or abs(value) < 1e-3):
        text = f"{value:,.0f}" if abs(value) >= 1e4 else f"{value:.3e}"
    else:
        text = f"{value:.4g}"
    return f"{text} {unit}" if unit else text


def show_figure(value, entry, key):
    if entry.get("aggregate_unit") == "percentage":
        return "nan" if math.isnan(value) else f"{value * 100:.2f} %"
    return show(value, entry.get("time_unit", "ns") if key in TIME_FIGURES else "")


def counterpart(entry, then):
    """The baseline's entry for this one: the same name, or between a repeated run and a single
    one, the median (or mean) of the repetitions and the single figure."""
    if entry["name"] in then:
        return then[entry["name"]]
    run_name = entry.get("run_name", entry["name"])
    if entry.get("run_type") == "aggregate":
        single = then.get(run_name)
        if entry.get("aggregate_name") in ("median", "mean") and single and single.get("run_type") != "aggregate":
            return single
        return None
    for aggregate in ("median", "mean"):
        if f"{run_name}_{aggregate}" in then:
            return then[f"{run_name}_{aggregate}"]
    return None


def ratio(now, then, is_time):
    if math.isnan(now) or math.isnan(then):
        return "-"
    if then == 0:
        return "=" if now == 0 else "was 0"
    r = now / then
    mark = ""
    if is_time and r > 1 + NOTABLE:
        mark = "  slower"
    elif is_time and r < 1 - NOTABLE:
        mark = "  faster"
    return f"{r:.2f}{mark}"


def describe(context):
    cpus = context.get("num_cpus", "?")
    mhz = context.get("mhz_per_cpu", "?")
    load_avg = context.get("load_avg") or []
    load_text = f", load {load_avg[0]:.1f}" if load_avg else ""
    return f"{context.get('date', '?')} on {context.get('host_name', '?')} ({cpus} CPUs at {mhz} MHz{load_text})"


def machine(context):
    return tuple(context.get(k) for k in ("host_name", "num_cpus", "mhz_per_cpu", "cpu_scaling_enabled"))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        now = load(argv[1])
    except (OSError, ValueError) as e:
        print(f"error: cannot read the figures of this run, {argv[1]}: {e}", file=sys.stderr)
        return 1
    baseline = None
    if len(argv) == 3:
        try:
            baseline = load(argv[2])
        except FileNotFoundError:
            print(f"no baseline yet ({argv[2]}; scripts/bench --save writes one)")
        except (OSError, ValueError) as e:
            print(f"the baseline {argv[2]} cannot be read ({e}); showing this run alone")

    now_context = now.get("context", {})
    then = entries(baseline) if baseline else {}
    if baseline:
        then_context = baseline.get("context", {})
        print(f"now      {describe(now_context)}")
        print(f"baseline {describe(then_context)}")
        if machine(now_context) != machine(then_context):
            print("note: the baseline comes from another machine; the ratios say little")

    rows = [("benchmark", "figure", "now", "baseline", "now/baseline")]
    compared = set()
    current = entries(now)
    for name, entry in current.items():
        old = counterpart(entry, then)
        if old is not None:
            compared.add(old.get("run_name", old["name"]))
        error = error_of(entry)
        if error:
            rows.append((name, "error", "-", "", error))
            continue
        old_error = error_of(old) if old else None
        old_figures = dict(figures(old)) if old and not old_error else {}
        for key, value in figures(entry):
            figure = FIGURE_NAMES.get(key, key)
            now_text = show_figure(value, entry, key)
            if old is None:
                rows.append((name, figure, now_text, "-", "new" if baseline else ""))
            elif old_error:
                rows.append((name, figure, now_text, "error", ""))
            elif key not in old_figures:
                rows.append((name, figure, now_text, "-", "new figure"))
            else:
                is_time = key in TIME_FIGURES and entry.get("aggregate_unit") != "percentage"
                old_value = old_figures[key]
                if is_time:
                    old_value = time_in(old_value, old, entry.get("time_unit", "ns"))
                rows.append((name, figure, now_text, show_figure(old_value, entry, key),
                             ratio(value, old_value, is_time)))
    for name, old in then.items():
        if old.get("run_name", name) not in compared:
            rows.append((name, "-", "not run", "", ""))

    widths = [max(len(r[i]) for r in rows) for i in range(5)]
    for r in rows:
        line = (f"{r[0]:<{widths[0]}}  {r[1]:<{widths[1]}}  {r[2]:>{widths[2]}}  "
                f"{r[3]:>{widths[3]}}  {r[4]}")
        print(line.rstrip())
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quietly, into head or less
    sys.exit(main(sys.argv))
