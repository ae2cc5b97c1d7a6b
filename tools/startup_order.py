#!/usr/bin/env python3
"""Writes tools/startup-order.txt: the app's own functions that a start up to the home screen
runs, for the linker to lay side by side (cmake/MovantaToolchain.cmake, movanta_order_startup).

It starts the stand-in and the app in a fresh home on the offscreen platform, under callgrind,
waits for the home screen's mark and three seconds more (what home loads right after it shows),
ends both and keeps every function of the app's binary that ran, sorted by name so that the list
changes only where start-up's work does. Run it after
changes that move start-up's work to other functions; a missing or stale name costs only
memory, never correctness:

    python3 tools/startup_order.py [BUILD_DIR...]     # default build/

Given several builds (CI's and the developers', say), it keeps the names of each, since each
build type inlines differently. Needs valgrind.

The link drops names that no longer exist without a word, so the list can go stale unseen:

    python3 tools/startup_order.py --check [--min PERCENT] [BUILD_DIR]

prints the share of the listed functions that the app of BUILD_DIR (default build/) holds and
lld laid out in the list's order, and fails below PERCENT (default 90) or when the app was not
linked by lld with the list.
"""
import bisect
import json
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SETTLE_S = 3
TIMEOUT_S = 300


def wait_for(path, text, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path) and text in open(path, errors="replace").read():
            return True
        time.sleep(0.1)
    return False


def functions_run(profile, binary):
    """Names (as linked) of the functions of `binary` that have a cost in the callgrind profile."""
    names = []
    seen = set()
    objects = {}
    functions = {}
    current_object = None
    # With name compression the first use of a name is "(id) name", later ones "(id)".
    compressed = re.compile(r"^\((\d+)\)(?: (.*))?$")

    def resolve(table, value):
        match = compressed.match(value)
        if not match:
            return value
        if match.group(2) is not None:
            table[match.group(1)] = match.group(2)
        return table.get(match.group(1), "")

    for line in open(profile, errors="replace"):
        if line.startswith("ob="):
            current_object = resolve(objects, line[3:].strip())
        elif line.startswith("fn="):
            name = resolve(functions, line[3:].strip())
            if os.path.realpath(current_object or "") == binary and name not in seen:
                seen.add(name)
                names.append(name)
        elif line.startswith(("cob=", "cfn=")):
            # Names of callees are declared here too; keep the tables complete.
            resolve(objects if line.startswith("cob=") else functions, line[4:].strip())
    # Names the linker cannot place (callgrind's own markers, addresses) are left out.
    return [name for name in names if re.match(r"^[A-Za-z_][A-Za-z0-9_.$]*$", name)]


def profile_start(build, work):
    """Runs a start of the app of `build` under callgrind; returns the names of its functions that ran."""
    app = os.path.realpath(os.path.join(build, "src/app/movanta"))
    standin = os.path.join(build, "tools/standin/movanta-standin")
    standin_out = os.path.join(work, "standin.out")
    requests = os.path.join(work, "requests.jsonl")
    server = subprocess.Popen([standin, "--port", "0", "--log", requests], stdout=open(standin_out, "w"),
                              stderr=subprocess.STDOUT)
    try:
        if not wait_for(standin_out, "listening on https", 30):
            sys.exit("startup_order: the stand-in did not start")
        listening = open(standin_out).read()
        port = re.search(r"listening on http://127\.0\.0\.1:(\d+)", listening).group(1)
        tls_port = re.search(r"listening on https://127\.0\.0\.1:(\d+)", listening).group(1)
        env = dict(os.environ)
        hosts = subprocess.run([standin, "--print-env", "--port", port, "--tls-port", tls_port],
                               capture_output=True, text=True, check=True).stdout
        for line in hosts.splitlines():
            words = shlex.split(line)
            if len(words) == 2 and words[0] == "export" and "=" in words[1]:
                name, value = words[1].split("=", 1)
                env[name] = value
        home = os.path.join(work, "home")
        os.makedirs(home, mode=0o700)
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=home, TMPDIR=home, QT_QPA_PLATFORM="offscreen", MOVANTA_STARTUP_MARKS="1")
        profile = os.path.join(work, "callgrind.out")
        marks = os.path.join(work, "app.err")
        run = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no", "--dump-instr=no",
                                "--callgrind-out-file=" + profile, app],
                               env=env, stdout=subprocess.DEVNULL, stderr=open(marks, "w"))
        reached = wait_for(marks, "movanta-mark home", TIMEOUT_S)
        if reached:
            time.sleep(SETTLE_S)
        # callgrind writes its profile when the program ends on a signal.
        run.send_signal(signal.SIGTERM)
        run.wait(60)
        if not reached:
            sys.exit("startup_order: the app showed no home screen in %d s" % TIMEOUT_S)
        # A start whose requests failed (a certificate not trusted, a port not reached) ran the
        # failure paths, not a user's start.
        outcomes = [json.loads(line) for line in open(requests) if line.strip()]
        if not outcomes or any(entry.get("outcome") != "served" for entry in outcomes):
            sys.exit("startup_order: not every request of the start was served: %s" % open(requests).read())
    finally:
        server.terminate()
        server.wait(10)
    names = functions_run(profile, app)
    if not names:
        sys.exit("startup_order: no function of %s in the profile" % app)
    return names


def placed_share(build):
    """(placed, listed, whether lld linked the app) for the app of `build`: the listed names that
    are functions of the app, laid out in the list's order."""
    app = os.path.join(build, "src/app/movanta")
    listed = [line.strip() for line in open(os.path.join(ROOT, "tools", "startup-order.txt")) if line.strip()]
    comment = subprocess.run(["readelf", "-p", ".comment", app], capture_output=True, text=True, check=True).stdout
    addresses = {}
    symbols = subprocess.run(["nm", "--defined-only", app], capture_output=True, text=True, check=True).stdout
    for line in symbols.splitlines():
        words = line.split()
        if len(words) == 3 and words[1] in "tTwW":
            # A file-local name may stand in several objects: the first of them counts.
            address = int(words[0], 16)
            addresses[words[2]] = min(address, addresses.get(words[2], address))
    # lld lays the listed functions out in the list's order: the placed ones are the longest run
    # of them whose addresses follow that order (a link without the list scatters them).
    ends = []
    for name in listed:
        address = addresses.get(name)
        if address is None:
            continue
        at = bisect.bisect_right(ends, address)
        if at == len(ends):
            ends.append(address)
        else:
            ends[at] = address
    return len(ends), len(listed), "LLD" in comment


def check(argv):
    minimum = 90.0
    if argv[:1] == ["--min"]:
        minimum = float(argv[1])
        argv = argv[2:]
    build = os.path.abspath(argv[0] if argv else os.path.join(ROOT, "build"))
    placed, listed, lld = placed_share(build)
    share = 100.0 * placed / listed if listed else 0.0
    print("startup_order: %d of %d listed functions placed (%.1f %%, at least %.0f %% wanted)"
          % (placed, listed, share, minimum))
    if not lld:
        print("startup_order: the app was not linked by lld, which alone lays out start-up's functions")
        return 1
    if share < minimum:
        print("startup_order: the list is stale; write it again with python3 tools/startup_order.py")
        return 1
    return 0


def main():
    if sys.argv[1:2] == ["--check"]:
        sys.exit(check(sys.argv[2:]))
    # Each build type inlines differently, so each names a few functions of its own: the list
    # holds the names of every build given.
    builds = sys.argv[1:] or [os.path.join(ROOT, "build")]
    names = set()
    for build in builds:
        with tempfile.TemporaryDirectory() as work:
            ran = profile_start(os.path.abspath(build), work)
        print("startup_order: %d functions ran in %s" % (len(ran), build))
        names.update(ran)
    names = sorted(names)
    target = os.path.join(ROOT, "tools", "startup-order.txt")
    with open(target, "w") as out:
        out.write("\n".join(names) + "\n")
    print("startup_order: %d functions written to %s" % (len(names), os.path.relpath(target, ROOT)))


if __name__ == "__main__":
    main()
