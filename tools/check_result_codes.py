#!/usr/bin/env python3
"""Fails when a model's parseReply returns a result code as a bare number.

The delegate is told MVTResult's names (Success, Refused, Failed); a literal 1 or -1 reads the
same to the compiler but hides which of the three a reply was meant to be, and a bare number
is how a refusal once came to be returned as a failure.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFINITION = re.compile(r"\bint\s+(?:\w+::)*parseReply\s*\([^)]*\)\s*(?:const\s*)?(?:override\s*)?\{")
LITERAL_RETURN = re.compile(r"\breturn\s+[-+]?\s*\d+\s*;")


def code_only(text):
    """The text with its comments and the insides of its strings and characters blanked (lines
    kept), so that a brace or a return in a message or a comment counts for nothing."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = len(text) if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = len(text) if j < 0 else j + 2
        elif text[i] in "\"'":
            j = i + 1
            while j < len(text) and text[j] not in (text[i], "\n"):
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, len(text))
        else:
            out.append(text[i])
            i += 1
            continue
        out.append("".join(c if c == "\n" else " " for c in text[i:j]))
        i = j
    return "".join(out)


def literal_returns(path):
    text = code_only(path.read_text(encoding="utf-8", errors="replace"))
    for match in DEFINITION.finditer(text):
        opening = match.end() - 1
        depth = 0
        closing = len(text)
        for i in range(opening, len(text)):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            if depth == 0:
                closing = i + 1
                break
        for found in LITERAL_RETURN.finditer(text, opening, closing):
            line = text.count("\n", 0, found.start()) + 1
            yield line, " ".join(found.group(0).split())


def main(argv):
    roots = [pathlib.Path(a) for a in argv[1:]] or [ROOT / "src"]
    failures = []
    for root in roots:
        files = [root] if root.is_file() else sorted(root.rglob("*"))
        for path in files:
            if path.suffix not in (".cpp", ".h"):
                continue
            for line, statement in literal_returns(path):
                failures.append(f"{path}:{line}: {statement}")
    for failure in failures:
        print(failure)
    if failures:
        print("Return MVTResult::Success, Refused or Failed from parseReply, not a number (lines above).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
