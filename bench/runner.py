#!/usr/bin/env python3
"""Runs every benchmark program under Kob and the peer interpreters, checks each
result line, and writes the table of medians (bench/run.sh is the entry point).

Runs are interleaved (run 1 of every language, then run 2, ...) so that a noisy
machine hurts all of them alike; the ratio Kob/peer is taken run by run and its
median reported."""
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")

# name, expected result line, description
BENCHMARKS = [
    ("loop", "100000006", "FOR loop with arithmetic and mod, 20M passes"),
    ("fib", "3524578", "recursive fib(33) through a SUB"),
    ("strings", "3757732", "build and scan strings (+, chr$, len, instr, mid$), 2.6M concatenations"),
    ("sort", "20 50343 99993", "insertion sort of 7,000 numbers"),
    ("matrix", "760463", "230x230 matrix multiply over 2-D arrays"),
    ("sieve", "348513", "sieve of 5 million"),
    ("gosub", "10000000", "WHILE loop calling a GOSUB routine 10M times"),
    ("strnum", "5500007388882", "str$/val round trips, 1M"),
    ("file", "22988895", "write 700,000 lines, read them back with LINE INPUT"),
    ("switch", "12000000", "SWITCH dispatch loop, 5M"),
]

# language, file suffix, command (the program's path is appended); each
# program prints its result line last
KOB = os.environ.get("KOB", os.path.join(HERE, "..", "build-release", "kob"))
LANGS = [
    ("kob", "kob", [KOB]),
    ("lua", "lua", ["lua5.4"]),
    ("python", "py", ["python3", "-S"]),
]
# A second Kob to compare with, run beside the first (its own columns and
# ratios, never a peer).
KOB_BEFORE = os.environ.get("KOB_BEFORE")
if KOB_BEFORE:
    LANGS.insert(1, ("kob-before", "kob", [KOB_BEFORE]))
KOBS = ["kob", "kob-before"] if KOB_BEFORE else ["kob"]
RUNS = int(os.environ.get("RUNS", "5"))
STARTUP_RUNS = int(os.environ.get("STARTUP_RUNS", "30"))
TIMEOUT = float(os.environ.get("TIMEOUT", "60"))


def run_once(lang, path, workdir):
    """One run: wall time in seconds, peak resident memory in KiB, result line
    (None on failure or time-out)."""
    _, _, cmd = lang
    env = dict(os.environ, PWD=workdir)
    start = time.perf_counter()
    proc = subprocess.Popen(cmd + [path], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    killed = False
    try:
        out, _ = proc.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, _ = proc.communicate()
        killed = True
    elapsed = time.perf_counter() - start
    # communicate() has reaped the child; its usage is in RUSAGE_CHILDREN, so
    # the peak is measured separately with wait4 by measure_memory().
    if killed or proc.returncode != 0:
        return elapsed, None
    out = out.decode("latin-1")
    lines = [" ".join(l.split()) for l in out.splitlines() if l.strip()]
    return elapsed, (lines[-1] if lines else "")


def measure_memory(lang, path, workdir):
    """Peak resident memory of one run in KiB (wait4's ru_maxrss)."""
    _, _, cmd = lang
    env = dict(os.environ, PWD=workdir)
    proc = subprocess.Popen(cmd + [path], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(proc.pid, 0)
    return usage.ru_maxrss


def version(lang):
    name = lang[0]
    try:
        if name == "kob":
            return "kob (this tree, Release)"
        if name == "kob-before":
            return f"kob-before ({KOB_BEFORE})"
        if name == "lua":
            return subprocess.run(["lua5.4", "-v"], capture_output=True, text=True).stdout.strip().split("  ")[0]
        if name == "python":
            return subprocess.run(["python3", "-V"], capture_output=True, text=True).stdout.strip()
        return "?"
    except (OSError, KeyError):
        return "?"


def fmt_time(values, failed):
    if failed:
        return failed
    return f"{statistics.median(values):.2f}"


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "results.md")
    langs = [l for l in LANGS if shutil.which(l[2][0]) or os.path.exists(l[2][0])]
    missing = [l[0] for l in LANGS if l not in langs]
    workdir = tempfile.mkdtemp(prefix="kob-bench-")
    rows = []
    try:
        for name, expected, desc in BENCHMARKS:
            times = {l[0]: [] for l in langs}
            failed = {}
            for r in range(RUNS):
                for lang in langs:
                    lname = lang[0]
                    path = os.path.join(PROGRAMS, f"{name}.{lang[1]}")
                    if lname in failed:
                        continue
                    if not os.path.exists(path):
                        failed[lname] = "n/a"
                        continue
                    elapsed, result = run_once(lang, path, workdir)
                    if result is None:
                        failed[lname] = f">{TIMEOUT:.0f}" if elapsed >= TIMEOUT else "failed"
                    elif result != expected:
                        failed[lname] = "wrong"
                        print(f"{name}/{lname}: result {result!r}, expected {expected!r}", file=sys.stderr)
                    else:
                        times[lname].append(elapsed)
            rows.append((name, desc, times, failed))
            print(name, {k: fmt_time(v, failed.get(k)) for k, v in times.items()}, file=sys.stderr)

        # start-up of a one-line program, in milliseconds
        startup = {}
        for lang in langs:
            path = os.path.join(PROGRAMS, f"startup.{lang[1]}")
            ts = []
            for _ in range(STARTUP_RUNS):
                elapsed, result = run_once(lang, path, workdir)
                if result != "hello":
                    ts = None
                    break
                ts.append(elapsed * 1000)
            startup[lang[0]] = ts

        memory = {}
        for lang in langs:
            path = os.path.join(PROGRAMS, f"sieve.{lang[1]}")
            if rows[5][3].get(lang[0]) or not os.path.exists(path):
                continue
            memory[lang[0]] = measure_memory(lang, path, workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    names = [l[0] for l in langs]
    peers = [n for n in names if n not in KOBS]
    lines = []
    lines.append(f"Date: {time.strftime('%Y-%m-%d %H:%M')}; machine: {platform.machine()}, "
                 f"{os.cpu_count()} cores, {cpu_model()}; {platform.platform()}")
    lines.append("")
    lines.append("Versions: " + "; ".join(version(l) for l in langs))
    if missing:
        lines.append(f"Not installed: {', '.join(missing)}")
    lines.append("")
    lines.append(f"Medians of {RUNS} runs in seconds (wall clock, start-up and parse included); "
                 "Kob/peer is the median of the run-by-run ratios. "
                 f"n/a: no program for that interpreter; >{TIMEOUT:.0f}: stopped after {TIMEOUT:.0f} s.")
    lines.append("")
    pairs = [(k, p) for k in KOBS for p in peers]
    head = "| benchmark | " + " | ".join(names) + " | " + " | ".join(f"{k}/{p}" for k, p in pairs) + " | fastest peer |"
    lines.append(head)
    lines.append("|" + "---|" * (1 + len(names) + len(pairs) + 1))
    for name, desc, times, failed in rows:
        cells = [fmt_time(times[n], failed.get(n)) for n in names]
        ratios = []
        kob = times["kob"]
        for k, p in pairs:
            if failed.get(k) or failed.get(p) or not times[p]:
                ratios.append("")
            else:
                ratios.append(f"{statistics.median(a / b for a, b in zip(times[k], times[p])):.2f}")
        valid = {p: statistics.median(times[p]) for p in peers if not failed.get(p) and times[p]}
        best = min(valid, key=valid.get) if valid else "?"
        verdict = best
        if valid and not failed.get("kob"):
            verdict += " (kob wins)" if statistics.median(kob) <= valid[best] else " (kob behind)"
        lines.append(f"| {name} | " + " | ".join(cells) + " | " + " | ".join(ratios) + f" | {verdict} |")
    lines.append("")
    lines.append("Start-up of a one-line program (`print \"hello\"`), median of "
                 f"{STARTUP_RUNS} runs in milliseconds:")
    lines.append("")
    lines.append("| " + " | ".join(names) + " |")
    lines.append("|" + "---|" * len(names))
    lines.append("| " + " | ".join(f"{statistics.median(startup[n]):.1f}" if startup.get(n) else "failed"
                                     for n in names) + " |")
    lines.append("")
    lines.append("Peak resident memory of the sieve (ru_maxrss), MiB:")
    lines.append("")
    lines.append("| " + " | ".join(memory) + " |")
    lines.append("|" + "---|" * len(memory))
    lines.append("| " + " | ".join(f"{memory[n] / 1024:.1f}" for n in memory) + " |")
    lines.append("")
    lines.append("Programs: " + "; ".join(f"{n}: {d}" for n, _, d in BENCHMARKS) + ".")
    text = "\n".join(lines) + "\n"
    with open(out_path, "w") as f:
        f.write(text)
    print(text)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return re.sub(r"\s+", " ", line.split(":", 1)[1]).strip()
    except OSError:
        pass
    return "?"


if __name__ == "__main__":
    main()
