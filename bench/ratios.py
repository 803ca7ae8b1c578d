#!/usr/bin/env python3
"""Ratios of benchmarks to their floors, each the median over several runs of the program.

    python3 bench/ratios.py build/bench/bench_lor 5 BM_LorStart500=BM_FloorKopie500 ...

Every run measures a benchmark and its floor in the same process; the ratio of that run is
benchmark / floor (real time), and the ratio printed is the median of the runs' ratios.
"""
import json
import statistics
import subprocess
import sys


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    program, runs, pairs = sys.argv[1], int(sys.argv[2]), [p.split("=") for p in sys.argv[3:]]
    names = sorted({n for pair in pairs for n in pair})
    ratios = {tuple(p): [] for p in pairs}
    times = {n: [] for n in names}
    system = "?"
    for _ in range(runs):
        run = subprocess.run([program, "--benchmark_format=json",
                              "--benchmark_filter=^(" + "|".join(names) + ")(/min_time.*)?$"],
                             check=True, capture_output=True, text=True)
        data = json.loads(run.stdout)
        for line in run.stderr.splitlines():
            if line.startswith("Daten in "):
                system = line
        # Names without the "/min_time:..." the library appends.
        got = {b["name"].split("/min_time")[0]: b["real_time"] for b in data["benchmarks"]}
        for n in names:
            times[n].append(got[n])
        for a, b in pairs:
            ratios[(a, b)].append(got[a] / got[b])
    print(system)
    for n in names:
        print(f"{n}: median {statistics.median(times[n]):.2f} ms of {runs} runs")
    for (a, b), r in ratios.items():
        print(f"{a} / {b}: median {statistics.median(r):.2f} (runs: {', '.join(f'{x:.2f}' for x in r)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
