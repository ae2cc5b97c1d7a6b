#!/usr/bin/env python3
"""Collects the seed corpus and the dictionary of every fuzz target of fuzz/targets/.

What each target wants stands in comment lines of its own file (see fuzz/support/FuzzTarget.h):
  // fuzz-keys: success data        JSON keys its code reads; dictionary entries "key" and "key":
  // fuzz-tokens: <dict> bplist00   other words of its format; dictionary entries as written
  // fuzz-seed: standin GET /p?q    the stand-in service's reply, its refusal of the same path, and
                                  the sample replies kept for the path (tests/fixtures/replies/p/)
  // fuzz-seed: standin POST /p a=b the same for a form POST with that body
  // fuzz-seed: file resources/x    a file of the repository
  // fuzz-seed: tests               the tests' JSON literals and sample replies that hold one of its keys
  // fuzz-seed: text {"a":1}\n      one input, with the escapes \\n \\t \\r \\0 \\\\ and \\xHH
The inputs kept for the replay test (tests/fixtures/fuzz/<target>/) are always seeds too.

  python3 tools/fuzz_seeds.py --standin BIN --out DIR [TARGET...]
writes DIR/seeds/<target>/ and DIR/dict/<target>.dict and prints a count per target.
"""

import argparse
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys
import urllib.error
import urllib.parse
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGETS = ROOT / "fuzz" / "targets"
FIXTURES = ROOT / "tests" / "fixtures" / "fuzz"
REPLIES = ROOT / "tests" / "fixtures" / "replies"
DECLARATION = re.compile(r"^//\s*fuzz-(keys|tokens|seed):\s?(.*)$")
RAW_STRING = re.compile(r'R"\((.*?)\)"', re.S)


def unescape(text):
    """The escapes of a declaration: \\n \\t \\r \\0 \\\\ and \\xHH (two hex digits)."""
    out = bytearray()
    i = 0
    data = text.encode("utf-8")
    simple = {ord("n"): 10, ord("t"): 9, ord("r"): 13, ord("0"): 0, ord("\\"): 92}
    while i < len(data):
        byte = data[i]
        if byte == 92 and i + 1 < len(data):
            following = data[i + 1]
            if following in simple:
                out.append(simple[following])
                i += 2
                continue
            if following == ord("x") and i + 3 < len(data) + 0 and re.fullmatch(rb"[0-9a-fA-F]{2}", data[i + 2:i + 4]):
                out.append(int(data[i + 2:i + 4], 16))
                i += 4
                continue
        out.append(byte)
        i += 1
    return bytes(out)


def declarations(path):
    result = {"keys": [], "tokens": [], "seed": []}
    for line in path.read_text(encoding="utf-8").splitlines():
        match = DECLARATION.match(line.strip())
        if match:
            kind, rest = match.groups()
            if kind == "seed":
                result["seed"].append(rest.strip())
            else:
                result[kind].extend(rest.split())
    return result


def dictionary_entry(value):
    escaped = "".join(
        chr(b) if 32 <= b < 127 and b not in (34, 92) else "\\x%02X" % b for b in value)
    return '"%s"\n' % escaped


def sample_files():
    return [f for f in sorted(REPLIES.rglob("*")) if f.is_file() and f.name != "README.md"]


def sample_replies(path):
    """The samples kept for a request path: those of its folder under tests/fixtures/replies, or
    of a folder whose path begins it, as the route folder for OSRM paths that carry their points."""
    wanted = path.strip("/")
    found = []
    for sample in sample_files():
        folder = sample.parent.relative_to(REPLIES).as_posix()
        if wanted == folder or wanted.startswith(folder + "/"):
            found.append(sample.read_bytes())
    return found


def test_literals():
    """The JSON objects written out in the tests, with %1-style placeholders made numbers, and the
    sample replies that are JSON objects."""
    texts = []
    for source in sorted((ROOT / "tests").rglob("*.cpp")):
        texts += [re.sub(r"%\d", "1", literal) for literal in RAW_STRING.findall(source.read_text(encoding="utf-8"))]
    texts += [sample.read_text(encoding="utf-8", errors="replace") for sample in sample_files()]
    found = []
    for text in texts:
        try:
            if isinstance(json.loads(text), dict):
                found.append(text.encode("utf-8"))
        except ValueError:
            continue
    return found


class Standin:
    """The stand-in service on a free port of 127.0.0.1, for as long as the collection runs."""

    def __init__(self, binary):
        self.process = subprocess.Popen([binary, "--port", "0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"listening on (\S+)", line)
        if not match:
            self.close()
            raise RuntimeError("the stand-in service did not start: %r" % line)
        self.base = match.group(1)

    def fetch(self, method, path, body=None):
        data = body.encode("utf-8") if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method)
        if data is not None:
            request.add_header("Content-Type", "application/x-www-form-urlencoded; charset=utf-8")
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                return reply.read()
        except urllib.error.HTTPError as error:
            return error.read()

    def configure(self, **query):
        self.fetch("GET", "/__standin/config?" + urllib.parse.urlencode(query))

    def replies(self, method, path, body):
        """The reply to the request, then the refusal of its path."""
        served = self.fetch(method, path, body)
        self.configure(refuse=urllib.parse.urlsplit(path).path)
        refused = self.fetch(method, path, body)
        self.configure(reset="1")
        return [served, refused]

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--standin", required=True, help="the movanta-standin binary")
    parser.add_argument("--out", required=True, help="the folder for seeds/ and dict/")
    parser.add_argument("targets", nargs="*", help="targets to collect for (default: all)")
    args = parser.parse_args()

    sources = sorted(TARGETS.glob("*.cpp"))
    names = [s.stem for s in sources]
    unknown = [t for t in args.targets if t not in names]
    if unknown:
        sys.exit("no fuzz target %s (targets: %s)" % (", ".join(unknown), " ".join(names)))
    chosen = [s for s in sources if not args.targets or s.stem in args.targets]

    out = pathlib.Path(args.out)
    (out / "dict").mkdir(parents=True, exist_ok=True)
    literals = test_literals()
    standin = None
    try:
        for source in chosen:
            name = source.stem
            wanted = declarations(source)
            seeds = []
            for seed in wanted["seed"]:
                kind, _, rest = seed.partition(" ")
                if kind == "standin":
                    if standin is None:
                        standin = Standin(args.standin)
                    parts = rest.split(" ", 2)
                    seeds += standin.replies(parts[0], parts[1], parts[2] if len(parts) > 2 else None)
                    seeds += sample_replies(urllib.parse.urlsplit(parts[1]).path)
                elif kind == "file":
                    seeds.append((ROOT / rest.strip()).read_bytes())
                elif kind == "text":
                    seeds.append(unescape(rest))
                elif kind == "tests":
                    quoted = [('"%s"' % key).encode("utf-8") for key in wanted["keys"]]
                    seeds += [text for text in literals if any(q in text for q in quoted)]
                else:
                    sys.exit("%s: unknown seed kind %r" % (source.name, kind))
            kept = FIXTURES / name
            if kept.is_dir():
                seeds += [f.read_bytes() for f in sorted(kept.iterdir()) if f.is_file()]

            folder = out / "seeds" / name
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            for seed in seeds:
                (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)

            entries = []
            for key in wanted["keys"]:
                entries += [('"%s"' % key).encode("utf-8"), ('"%s":' % key).encode("utf-8")]
            entries += [unescape(token) for token in wanted["tokens"]]
            with open(out / "dict" / (name + ".dict"), "w", encoding="ascii") as dictionary:
                dictionary.writelines(dictionary_entry(e) for e in dict.fromkeys(entries))
            print("%-22s %4d seeds %4d dictionary entries" % (name, len(set(seeds)), len(dict.fromkeys(entries))))
    finally:
        if standin is not None:
            standin.close()


if __name__ == "__main__":
    main()
