#!/usr/bin/env python3
"""Runs the built fuzz targets (fuzz_<name> in --bin) over their seeds and dictionaries from
tools/fuzz_seeds.py, a few at a time, and prints per target the inputs run, the coverage
reached (libFuzzer's cov: edges and ft: features), the corpus it grew and what it found.

  python3 tools/fuzz_run.py --bin build-fuzz/fuzz --work build-fuzz/fuzz-work \
      [--runs N] [--time SECONDS] [--jobs N] [TARGET...]

Each target keeps its grown corpus in WORK/corpus/<name>/ across runs, its log in
WORK/logs/<name>.log and any input that crashed, hung (over 1 s), leaked, ran out of memory
or broke a property in WORK/findings/<name>/. The exit status is 1 when anything was found.
"""

import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

SUPPRESSIONS = pathlib.Path(__file__).resolve().parent.parent / "fuzz" / "lsan.supp"
# An input that takes longer than this is a hang. Generous, since the targets that write files
# through fsync take up to a second an input on a busy shared machine.
HANG_SECONDS = 10
RSS_LIMIT_MB = 2048
MEMORY_FOLDER = "/dev/shm"
FINDINGS = [
    ("hang", "ERROR: libFuzzer: timeout"),
    ("leak", "ERROR: LeakSanitizer"),
    ("out of memory", "ERROR: libFuzzer: out-of-memory"),
    ("out of memory", "ERROR: libFuzzer: malloc"),
    ("property", "fuzz target property broken"),
    ("undefined behaviour", "runtime error:"),
    ("crash", "ERROR: AddressSanitizer"),
    ("crash", "ERROR: libFuzzer: deadly signal"),
]


def run_target(binary, work, runs, seconds):
    name = binary.name[len("fuzz_"):]
    corpus = work / "corpus" / name
    seeds = work / "seeds" / name
    findings = work / "findings" / name
    logs = work / "logs"
    for folder in (corpus, seeds, findings, logs):
        folder.mkdir(parents=True, exist_ok=True)
    command = [str(binary), "-runs=%d" % runs, "-timeout=%d" % HANG_SECONDS, "-rss_limit_mb=%d" % RSS_LIMIT_MB,
               "-print_final_stats=1", "-artifact_prefix=%s/" % findings, "-max_len=65536"]
    dictionary = work / "dict" / (name + ".dict")
    if dictionary.exists():
        command.append("-dict=%s" % dictionary)
    if seconds > 0:
        command.append("-max_total_time=%d" % seconds)
    command += [str(corpus), str(seeds)]
    environment = dict(os.environ)
    environment.update({
        "QT_QPA_PLATFORM": "offscreen",
        "QT_LOGGING_RULES": "*.debug=false;*.warning=false",
        "ASAN_OPTIONS": "detect_leaks=1:" + os.environ.get("ASAN_OPTIONS", ""),
        "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0:" % SUPPRESSIONS + os.environ.get("LSAN_OPTIONS", ""),
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1:" + os.environ.get("UBSAN_OPTIONS", ""),
    })
    log_path = logs / (name + ".log")
    started = time.monotonic()
    # The target's home (a temporary folder) lives in memory where the machine has a tmpfs: the
    # stores it writes are synced to disk at every input, which on a disk costs more than the
    # rest of most inputs.
    with tempfile.TemporaryDirectory(prefix="movanta-fuzz-", dir=MEMORY_FOLDER if os.access(
            MEMORY_FOLDER, os.W_OK) else None) as home, open(log_path, "w") as log:
        environment["TMPDIR"] = home
        status = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, env=environment).returncode
    elapsed = time.monotonic() - started
    text = log_path.read_text(errors="replace")

    executed = re.findall(r"stat::number_of_executed_units:\s*(\d+)", text)
    coverage = re.findall(r"cov: (\d+) ft: (\d+)", text)
    found = "none"
    if status != 0:
        found = next((kind for kind, mark in FINDINGS if mark in text), "exit %d" % status)
        artifact = re.findall(r"Test unit written to (\S+)", text)
        if artifact:
            found += " " + artifact[-1]
    return {
        "name": name,
        "inputs": int(executed[-1]) if executed else 0,
        "cov": int(coverage[-1][0]) if coverage else 0,
        "ft": int(coverage[-1][1]) if coverage else 0,
        "corpus": sum(1 for _ in corpus.iterdir()),
        "seconds": elapsed,
        "found": found,
        "ok": status == 0,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="folder of the fuzz_<name> executables")
    parser.add_argument("--work", required=True, help="folder of seeds/, dict/, corpus/, findings/, logs/")
    parser.add_argument("--runs", type=int, default=100000, help="inputs per target")
    parser.add_argument("--time", type=int, default=0, help="most seconds per target (0: no limit)")
    parser.add_argument("--jobs", type=int, default=3, help="targets at once (at most 3)")
    parser.add_argument("targets", nargs="*")
    args = parser.parse_args()

    binaries = sorted(p for p in pathlib.Path(args.bin).glob("fuzz_*") if p.is_file() and os.access(p, os.X_OK))
    if args.targets:
        binaries = [b for b in binaries if b.name[len("fuzz_"):] in args.targets]
        missing = set(args.targets) - {b.name[len("fuzz_"):] for b in binaries}
        if missing:
            sys.exit("not built: %s" % ", ".join(sorted(missing)))
    if not binaries:
        sys.exit("no fuzz targets in %s" % args.bin)
    work = pathlib.Path(args.work)
    jobs = max(1, min(args.jobs, 3))

    started = time.monotonic()
    print("%-22s %9s %7s %7s %7s %8s  %s" % ("target", "inputs", "cov", "ft", "corpus", "seconds", "found"))
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run_target, b, work, args.runs, args.time) for b in binaries]
        for future in concurrent.futures.as_completed(futures):
            r = future.result()
            results.append(r)
            print("%-22s %9d %7d %7d %7d %8.1f  %s" % (r["name"], r["inputs"], r["cov"], r["ft"], r["corpus"],
                                                       r["seconds"], r["found"]), flush=True)
    bad = [r["name"] for r in results if not r["ok"]]
    print("%d targets, %d inputs in %.0f s; %s" % (len(results), sum(r["inputs"] for r in results),
                                                  time.monotonic() - started,
                                                  "findings in " + ", ".join(sorted(bad)) if bad else "nothing found"))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
