#!/usr/bin/env python3
"""Ratios of benchmarks to their floors, each the median over several runs of the program.

    python3 bench/ratios.py build/bench/bench_lor 5 BM_LorStart500=BM_FloorKopie500 ...

Every run measures a benchmark and its floor in the same process; the ratio of that run is
benchmark / floor (real time), and the ratio printed is the median of the runs' ratios.
Either side may be a sum of benchmarks with factors, e.g.
    'BM_Lor1Start/10000=BM_QtFensterOhneDaten/10000+2*BM_Boden_Pugixml/10000'
    'BM_Lor1Start/50000-BM_LeeresQtProgramm=10*BM_Lor1Start/5000-10*BM_LeeresQtProgramm'
A benchmark's counter alone, 'benchmark:counter', is given as the median of its runs' values with
each run's value, e.g. the ratio of a benchmark that measures itself and its floor in pairs:
    'BM_LorAktion500:faktor'
The medians of the benchmarks' own counters (e.g. max_rss_MB) are printed too.
"""
import json
import re
import statistics
import subprocess
import sys

TERM = re.compile(r"([+-]?)(?:(\d+(?:\.\d+)?)\*)?([A-Za-z_][A-Za-z0-9_/:.]*)")


def terms(side):
    """[(factor, name)] of one side: names joined by + or -, each with an optional factor."""
    out, pos = [], 0
    while pos < len(side):
        m = TERM.match(side, pos)
        if not m or m.end() == pos:
            raise SystemExit(f"cannot read {side!r} at {pos}")
        sign = -1.0 if m.group(1) == "-" else 1.0
        out.append((sign * float(m.group(2) or 1), m.group(3)))
        pos = m.end()
    return out


def value(side, got):
    return sum(f * got[n] for f, n in side)


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    program, runs = sys.argv[1], int(sys.argv[2])
    pairs = [tuple(p.split("=")) for p in sys.argv[3:] if "=" in p]
    alone = [tuple(p.rsplit(":", 1)) for p in sys.argv[3:] if "=" not in p]
    parsed = {p: (terms(p[0]), terms(p[1])) for p in pairs}
    names = sorted({n for a, b in parsed.values() for _, n in a + b} | {n for n, _ in alone})
    values = {c: [] for c in alone}
    ratios = {p: [] for p in pairs}
    times = {n: [] for n in names}
    counters = {n: {} for n in names}
    system = "?"
    for _ in range(runs):
        run = subprocess.run([program, "--benchmark_format=json",
                              "--benchmark_filter=^(" + "|".join(re.escape(n) for n in names) + ")(/min_time.*|/iterations.*|/manual_time)?$"],
                             check=True, capture_output=True, text=True)
        data = json.loads(run.stdout)
        for line in run.stderr.splitlines():
            if line.startswith("Daten in "):
                system = line
        # Names without the "/min_time:...", "/iterations:..." or "/manual_time" the library appends.
        got = {}
        for b in data["benchmarks"]:
            name = b["name"].split("/min_time")[0].split("/iterations")[0].split("/manual_time")[0]
            got[name] = b["real_time"]
            if name in counters:
                for key, v in b.items():
                    if key.endswith("_MB") or key.endswith("_ms"):
                        counters[name].setdefault(key, []).append(v)
            for (n, key) in alone:
                if n == name and key in b:
                    values[(n, key)].append(b[key])
        for n in names:
            times[n].append(got[n])
        for p, (a, b) in parsed.items():
            ratios[p].append(value(a, got) / value(b, got))
    print(system)
    for n in names:
        extra = "".join(f", {k} median {statistics.median(v):.1f}" for k, v in sorted(counters[n].items()))
        print(f"{n}: median {statistics.median(times[n]):.2f} ms of {runs} runs{extra}")
    for (a, b), r in ratios.items():
        print(f"{a} / ({b}): median {statistics.median(r):.2f} (runs: {', '.join(f'{x:.2f}' for x in r)})")
    for (n, key), v in values.items():
        if v:
            print(f"{n} {key}: median {statistics.median(v):.2f} (runs: {', '.join(f'{x:.2f}' for x in v)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
