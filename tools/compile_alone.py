#!/usr/bin/env python3
"""Compiles the .cpp files a change touched one by one, each alone and without precompiled
headers, so that a file that does not include what it uses fails here and not only in the
file-by-file builds (tools/run.sh, tools/bench.sh, the sanitizer build): CI's unity build
compiles eight files as one, and a file's missing include hides behind a neighbour's.

A source is checked when it changed since the base (in the working tree, new files included),
and so is the source of a changed header (X.cpp beside X.h, which includes it first). The base is
--since REV, else MOVANTA_CHANGED_SINCE, else the last commit CI passed on this machine (.ci/run
keeps it with --record-pass, in MOVANTA_CI_PASSED_FILE or ~/.cache/movanta/ci-passed, since each
CI run is a fresh clone; one on another branch counts from where HEAD and it part), else where
HEAD left main (main or origin/main), else, on main itself, HEAD's first parent (the last
landing). Without any of these (a short or shallow history) every file is checked, as with --all. Each file is
compiled with its build's own command (through its unity file in CI's build), with
-fsyntax-only.

Usage:
    compile_alone.py [--build DIR] [--since REV | --all] [--jobs N] [FILE...]
    compile_alone.py --record-pass

FILE names the files to check instead (paths of the tree). Exit status 1 when one fails.
--record-pass keeps HEAD as the last commit CI passed, and checks nothing.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True, check=False)


def commands_by_file(build):
    """Each source file of the tree with the compile command and folder that build it."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    found = {}
    for entry in entries:
        directory = entry["directory"]
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        source = os.path.normpath(os.path.join(directory, entry["file"]))
        covered = [source]
        # A unity file (cmake/MovantaUnity.cmake) compiles the files it includes.
        if "movanta_unity" in source.split(os.sep):
            folder = os.path.dirname(source)
            with open(source, encoding="utf-8") as unity:
                covered = [os.path.normpath(os.path.join(folder, name))
                           for _, name in INCLUDE.findall(unity.read())]
        for path in covered:
            if path.startswith(ROOT + os.sep) and not path.startswith(os.path.abspath(build) + os.sep):
                found.setdefault(path, (directory, arguments, source))
    return found


def alone(directory, arguments, unit, path):
    """The command for the one file: syntax only, no precompiled header, no output."""
    result = []
    skip = 0
    for index, argument in enumerate(arguments):
        if skip:
            skip -= 1
            continue
        following = arguments[index + 1] if index + 1 < len(arguments) else ""
        if argument == "-o":
            skip = 1
        elif argument == "-include" and "cmake_pch" in following:
            skip = 1
        elif argument == "-Xclang" and following in ("-include-pch", "-include") and index + 3 < len(arguments) \
                and "cmake_pch" in arguments[index + 3]:
            skip = 3
        elif argument in ("-c", "-Winvalid-pch"):
            continue
        elif os.path.normpath(os.path.join(directory, argument)) == unit:
            continue
        else:
            result.append(argument)
    return result[:1] + ["-fsyntax-only"] + result[1:] + [path]


def passed_file():
    """Where the last commit CI passed is kept: outside the clone, since CI runs in a fresh one."""
    named = os.environ.get("MOVANTA_CI_PASSED_FILE")
    if named:
        return named
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "movanta", "ci-passed")


def record_pass():
    head = git("rev-parse", "HEAD").stdout.strip()
    if not head:
        print("compile_alone.py: no HEAD to record")
        return 1
    path = passed_file()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as file:
        file.write(head + "\n")
    os.replace(path + ".new", path)
    print("recorded %s as the last commit CI passed (%s)" % (head[:12], path))
    return 0


def commit(rev):
    """The commit rev names in this clone, or None."""
    found = git("rev-parse", "--verify", "--quiet", (rev or "") + "^{commit}")
    return found.stdout.strip() if found.returncode == 0 and rev else None


def merge_base(rev):
    found = git("merge-base", "HEAD", rev)
    return found.stdout.strip() if found.returncode == 0 else None


def last_passed():
    try:
        with open(passed_file(), encoding="utf-8") as file:
            return commit(file.read().strip())
    except OSError:
        return None


def base_revision(since):
    """The commit the change is measured from, and how it was chosen; None when there is none."""
    if since:
        return since, "since %s" % since
    head = commit("HEAD")
    if not head:
        return None, None
    passed = last_passed()
    # A commit CI passed on another branch counts up to where the two part.
    base = merge_base(passed) if passed else None
    if base:
        return base, "since the last commit CI passed" if base == passed else "since HEAD left the last commit CI passed"
    for main in ("main", "origin/main"):
        if commit(main):
            base = merge_base(main)
            if base and base != head:
                return base, "since HEAD left %s" % main
            break
    parent = commit("HEAD^1")
    if parent:
        return parent, "in the last landing"
    return None, None


def changed_since(base):
    """The files that differ from the base in the working tree, new files not yet added too."""
    listed = git("diff", "--name-only", base)
    if listed.returncode != 0:
        return None
    names = listed.stdout.split() + git("ls-files", "--others", "--exclude-standard").stdout.split()
    return {os.path.normpath(os.path.join(ROOT, name)) for name in names}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--since")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--record-pass", action="store_true")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("MOVANTA_JOBS", os.cpu_count() or 2)))
    parser.add_argument("files", nargs="*")
    options = parser.parse_args()
    if options.record_pass:
        return record_pass()
    build = os.path.abspath(options.build)
    commands = commands_by_file(build)
    sources = sorted(path for path in commands if path.endswith(SOURCE_SUFFIXES))

    if options.files:
        wanted = {os.path.abspath(name) for name in options.files}
        missing = sorted(wanted - set(commands))
        if missing:
            print("no compile command in %s for: %s" % (build, " ".join(os.path.relpath(m, ROOT) for m in missing)))
            return 1
        chosen = sorted(wanted)
        told = "the files named"
    else:
        base, how = (None, None) if options.all else base_revision(
            options.since or os.environ.get("MOVANTA_CHANGED_SINCE"))
        changed = changed_since(base) if base else None
        if changed is None:
            chosen = sources
            told = "every file"
        else:
            headers = {os.path.splitext(path)[0] for path in changed if path.endswith(".h")}
            chosen = [path for path in sources if path in changed or os.path.splitext(path)[0] in headers]
            told = "the sources and headers changed %s, %s" % (how, git("rev-parse", "--short", base).stdout.strip())

    started = time.monotonic()

    def check(path):
        directory, arguments, unit = commands[path]
        run = subprocess.run(alone(directory, arguments, unit, path), cwd=directory, capture_output=True, text=True)
        return path, run.returncode, run.stdout + run.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for path, code, output in pool.map(check, chosen):
            if code != 0:
                failed.append(path)
                print("%s does not compile on its own:\n%s" % (os.path.relpath(path, ROOT), output.rstrip()))
    print("compiled %d file(s) alone (%s) in %d s: %s" % (
        len(chosen), told, time.monotonic() - started,
        "%d failed: %s" % (len(failed), " ".join(os.path.relpath(f, ROOT) for f in failed)) if failed else "all compile"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
