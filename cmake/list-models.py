#!/usr/bin/env python3
"""Writes a header that names every server model of the app, for the tests that walk them all.

A model is a class under src/ that derives, directly or through others, from MVTModel. The
header includes each model's own header and defines MOVANTA_EACH_MODEL(X), which applies X to
every model that no other class derives from (a base is walked through its subclasses).
Class templates are left out: their instances are the classes that name them as a base.

Usage: list-models.py SRC_DIR OUTPUT
"""
import functools
import os
import re
import sys

CLASS = re.compile(r"^(template\s*<[^>]*>\s*)?class\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)", re.M)
BASE = re.compile(r"public\s+(\w+)")


def classes(src):
    """(name, bases, header path relative to src, whether a template) of every class in a header."""
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as handle:
                text = handle.read()
            for match in CLASS.finditer(text):
                # "template <...>" before the class, on its line or the line above.
                template = bool(match.group(1)) or text[: match.start()].rstrip().endswith(">")
                found.append((match.group(2), BASE.findall(match.group(3)), os.path.relpath(path, src), template))
    return found


def main(argv):
    src, output = argv[1], argv[2]
    found = classes(src)
    bases = {name: parents for name, parents, _, _ in found}
    headers = {name: header for name, _, header, _ in found}
    templates = {name for name, _, _, template in found if template}

    @functools.lru_cache(maxsize=None)
    def is_model(name):
        return name == "MVTModel" or any(is_model(parent) for parent in bases.get(name, []))

    models = sorted(name for name in bases if name != "MVTModel" and is_model(name))
    derived = {parent for name in models for parent in bases[name]}
    leaves = [name for name in models if name not in derived and name not in templates]
    lines = ["// Written by cmake/list-models.py from the headers under src/; do not edit.", "#pragma once", ""]
    lines += ['#include "%s"' % headers[name].replace(os.sep, "/") for name in leaves]
    lines += ["", "#define MOVANTA_EACH_MODEL(X) \\"]
    lines += ["    X(%s) \\" % name for name in leaves]
    lines += ["", ""]
    text = "\n".join(lines)
    # Written only when it changes, so that a header edit elsewhere rebuilds nothing.
    if os.path.exists(output):
        with open(output, encoding="utf-8") as handle:
            if handle.read() == text:
                return 0
    with open(output, "w", encoding="utf-8") as handle:
        handle.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
