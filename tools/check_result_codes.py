#!/usr/bin/env python3
"""Fails when a model's parseReply returns a result code as a bare number.

The delegate is told MVTResult's names (Success, Refused, Failed); a literal 1 or -1 reads the
same to the compiler but hides which of the three a reply was meant to be, and a bare number
is how a refusal once came to be returned as a failure. A parser that returns what a helper of
its file answers (`return read(object);`) returns that helper's numbers too, so the helper's
returns are held to the same rule, and so on down.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# A function returning int, at the start of a line or after a qualifier: its name and the
# position of its opening brace.
DEFINITION = re.compile(
    r"(?:^|[;}\s])(?:(?:static|inline|virtual|constexpr)\s+)*int\s+(?:\w+::)*(\w+)\s*\([^;{]*?\)\s*"
    r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?\{")
LITERAL_RETURN = re.compile(r"\breturn\s+[-+]?\s*\d+\s*;")
RETURN = re.compile(r"\breturn\b([^;]*);")
CALL = re.compile(r"(?<![\w.>:])(\w+)\s*\(")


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


def bodies(text):
    """Each int function of the text: its name and the span of its body, braces included."""
    found = {}
    for match in DEFINITION.finditer(text):
        opening = match.end() - 1
        depth = 0
        closing = len(text)
        for i in range(opening, len(text)):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            if depth == 0:
                closing = i + 1
                break
        found.setdefault(match.group(1), []).append((opening, closing))
    return found


def literal_returns(path):
    text = code_only(path.read_text(encoding="utf-8", errors="replace"))
    functions = bodies(text)
    # parseReply, then every function of the file whose answer it returns, by name, to the end.
    held = ["parseReply"]
    seen = set()
    while held:
        name = held.pop()
        if name in seen:
            continue
        seen.add(name)
        for opening, closing in functions.get(name, []):
            for found in LITERAL_RETURN.finditer(text, opening, closing):
                line = text.count("\n", 0, found.start()) + 1
                yield line, " ".join(found.group(0).split())
            for returned in RETURN.finditer(text, opening, closing):
                held.extend(call.group(1) for call in CALL.finditer(returned.group(1)) if call.group(1) in functions)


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
