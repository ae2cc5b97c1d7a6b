#!/usr/bin/env python3
"""Fails when a file includes what its own target does not link.

The build is the one description of the layers (platform <- core <- subsystems <- app, models
below screens): at configure time CMake writes every target's folders, the targets it links and
its include folders into <build>/movanta-layers.json (cmake/MovantaLayers.cmake). For every
.cpp and .h under src/, tests/, tools/standin/ and tools/payapp/ this check asks:

- Its target: the target whose folders hold it (or, for a target without folders, whose sources
  name it). A file that no target owns fails, as does a file that two targets claim.
- Each include, quoted or angle-bracketed, resolved as the compiler does (the file's own folder
  for quotes, then the target's include folders) and with `..` normalised:
  - a file of the tree must belong to the including target or to a target it links, directly
    or through others; a header of tests (not of their support) may also be included where
    everything those tests link is linked; a file of the tree that no target owns fails;
  - a Qt header (however spelled: <QWidget>, <QtWidgets/QWidget>, <QtWidgets>, "QtWidgets/...")
    must belong to a Qt module that the target links.
- A model library (MODELS in CMake) links no library of screens (a library with folders of its
  own that is not a model library) and no widget, web engine or Qt Quick module.
- CI compiles the files of a target together (cmake/MovantaUnity.cmake), so a name that a
  .cpp file declares in its anonymous namespace, or static at file scope, may appear so in no
  other file of its target; the unity build would only find it once both files share a batch.

Usage:
    check_layers.py [ROOT] [--layers FILE]

ROOT is the checkout (default: this one). FILE is a written description; without it the check
reads build/movanta-layers.json when that is current, else configures CMake into
ROOT/build-layers/ (once, and again whenever a CMake file changes) and reads that one.
"""
import functools
import json
import os
import re
import subprocess
import sys

CHECKED = ("src", "tests", os.path.join("tools", "standin"), os.path.join("tools", "payapp"))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_TARGET = re.compile(r"^Qt\d*::")
NOT_FOR_MODELS = re.compile(r"^Qt\d*::(\w*Widgets\w*|WebEngine\w*|Quick\w*)$")
DESCRIPTION = "movanta-layers.json"
# Where the file-local names are checked: every compiled folder, the fuzz targets too.
LOCAL_NAMES_CHECKED = CHECKED + ("fuzz",)
RAW_STRING = re.compile(r'R"([^(\s]*)\((.*?)\)\1"', re.S)
LITERAL = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
ANONYMOUS_NAMESPACE = re.compile(r"^namespace\s*\{", re.M)
# A declaration at the start of a line directly inside the anonymous namespace: a type, an alias
# or the name before "(", "=", "{", "[" or ";" (a function, a constant, a variable).
LOCAL_TYPE = re.compile(r"^(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)|^using\s+(?:[\w:]+::)?(\w+)\s*[=;]")
LOCAL_NAME = re.compile(r"^(?!return\b|using\b|template\b|namespace\b|typedef\b|friend\b)[\w:<>,*&\s]*?[\s*&](\w+)\s*(?:\[[^\]]*\]\s*)?[(={;\[]")


class Layers:
    """The targets of one description, laid over a checkout at root."""

    def __init__(self, root, description):
        self.root = os.path.abspath(root)
        self.targets = description["targets"]
        self.closures = {}
        self.owned_dirs = []  # (dir, excluded dirs, target), relative to root
        self.owned_sources = {}  # relative path -> targets
        for name, target in self.targets.items():
            if target["imported"]:
                continue
            for folder in target["dirs"]:
                self.owned_dirs.append((folder, target["exclude"], name))
            for source in target["sources"]:
                if not os.path.isabs(source):
                    self.owned_sources.setdefault(source, set()).add(name)
        # Qt's module folders (qt6/QtWidgets) name their module; folders that several modules
        # share (qt6/, mkspecs) name none.
        claims = {}
        for name, target in self.targets.items():
            if target["imported"] and QT_TARGET.match(name):
                for folder in target["include_dirs"]:
                    claims.setdefault(os.path.normpath(folder), set()).add(name)
        self.qt_dirs = tuple(sorted(claims))
        self.qt_module_dirs = {d: next(iter(names)) for d, names in claims.items() if len(names) == 1}

    def path(self, folder):
        return folder if os.path.isabs(folder) else os.path.join(self.root, folder)

    def closure(self, name):
        """The target and every target it links, directly or through others."""
        if name not in self.closures:
            seen = {name}
            pending = [name]
            while pending:
                for link in self.targets.get(pending.pop(), {}).get("links", []):
                    if link not in seen:
                        seen.add(link)
                        pending.append(link)
            self.closures[name] = seen
        return self.closures[name]

    @functools.lru_cache(maxsize=None)
    def include_dirs(self, name):
        dirs = []
        for target in [name] + sorted(self.closure(name) - {name}):
            for folder in self.targets.get(target, {}).get("include_dirs", []):
                if folder not in dirs:
                    dirs.append(folder)
        return tuple(self.path(folder) for folder in dirs)

    @functools.lru_cache(maxsize=None)
    def owners(self, rel):
        """The targets that own a file, given relative to root."""
        found = set()
        for folder, excluded, name in self.owned_dirs:
            if under(rel, folder) and not any(under(rel, e) for e in excluded):
                found.add(name)
        return frozenset(found or self.owned_sources.get(rel, ()))

    def is_test(self, name):
        """Whether a target is tests (not their support)."""
        dirs = self.targets[name]["dirs"]
        return bool(dirs) and all(under(d, "tests") and not under(d, "tests/support") for d in dirs)

    def may_use(self, user, owner, rel):
        """Whether target user may include file rel of target owner."""
        if owner in self.closure(user):
            return True
        header = rel.endswith(".h")
        if header and owner in self.targets[user]["headers_from"]:
            return True
        # A test's header (a fixture, sample data) serves any test that links all it needs.
        return header and self.is_test(owner) and self.closure(owner) - {owner} <= self.closure(user)

    def qt_module(self, path):
        """The Qt module target a header outside the tree belongs to, or None."""
        best = None
        for folder, name in self.qt_module_dirs.items():
            if under(path, folder) and (best is None or len(folder) > len(best[0])):
                best = (folder, name)
        return best[1] if best else None

    def resolve(self, source, kind, text, name):
        """The file an include names, as the compiler finds it, or None."""
        if os.path.isabs(text):
            return os.path.normpath(text) if os.path.isfile(text) else None
        if kind == '"':
            candidate = os.path.join(os.path.dirname(source), text)
            if os.path.isfile(candidate):
                return os.path.normpath(candidate)
        return self.search(self.include_dirs(name), text)

    @functools.lru_cache(maxsize=None)
    def search(self, dirs, text):
        for folder in dirs:
            candidate = os.path.join(folder, text)
            if os.path.isfile(candidate):
                return os.path.normpath(candidate)
        return None

    def check_include(self, rel, name, kind, text):
        """A problem with one include, or None."""
        source = os.path.join(self.root, rel)
        shown = kind + text + ('"' if kind == '"' else ">")
        found = self.resolve(source, kind, text, name)
        if found is not None and under(found, self.root):
            target_rel = os.path.relpath(found, self.root).replace(os.sep, "/")
            owners = self.owners(target_rel)
            if not owners:
                if target_rel.split("/")[0] in ("src", "tests"):
                    return "includes %s (%s), which no target owns" % (shown, target_rel)
                return None
            if any(self.may_use(name, owner, target_rel) for owner in owners):
                return None
            return "includes %s (%s) of %s, which %s does not link" % (
                shown, target_rel, " ".join(sorted(owners)), name)
        if found is None:
            # Not on the target's include path: a header of a Qt module it does not link?
            found = self.search(self.qt_dirs, text)
            if found is None:
                return None  # generated (moc) or not there at all, which the compiler reports
        module = self.qt_module(found)
        if module is not None and module not in self.closure(name):
            return "includes %s, a header of %s, which %s does not link" % (shown, module, name)
        return None

    def check_models(self):
        problems = []
        for name, target in sorted(self.targets.items()):
            if not target["models"]:
                continue
            for link in sorted(self.closure(name) - {name}):
                linked = self.targets.get(link, {"imported": True, "dirs": []})
                if linked["imported"] and NOT_FOR_MODELS.match(link):
                    problems.append("model library %s links %s" % (name, link))
                elif linked["dirs"] and not linked["models"]:
                    problems.append("model library %s links %s, which is not a model library" % (name, link))
        return problems

    def check_local_names(self):
        """File-local names that another file of the same target also declares."""
        declared = {}  # (target, name) -> files
        for rel in walk(self.root, LOCAL_NAMES_CHECKED, (".cpp",)):
            owners = self.owners(rel)
            if len(owners) != 1:
                continue
            with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as handle:
                for name, alias in local_names(handle.read()).items():
                    declared.setdefault((next(iter(owners)), name), []).append((rel, alias))
        problems = []
        for (target, name), files in sorted(declared.items()):
            # The same alias twice is no clash.
            if len(files) > 1 and not (files[0][1] and all(alias == files[0][1] for _, alias in files)):
                problems.append("%s: %s is declared file-local in %s too; give it a name of its own (the files of %s "
                                "are compiled together)" % (files[1][0], name, files[0][0], target))
        return problems

    def check(self):
        problems = self.check_models() + self.check_local_names()
        unowned = set()
        for rel in walk(self.root, CHECKED, (".h", ".cpp")):
            owners = self.owners(rel)
            if not owners:
                folder_rel = os.path.dirname(rel)
                if folder_rel not in unowned:
                    unowned.add(folder_rel)
                    problems.append("%s: no target owns this folder (%s)" % (folder_rel, os.path.basename(rel)))
                continue
            if len(owners) > 1:
                problems.append("%s: owned by several targets: %s" % (rel, " ".join(sorted(owners))))
                continue
            problems += self.check_file(rel, next(iter(owners)))
        return problems

    def check_file(self, rel, name):
        problems = []
        with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if match:
                    problem = self.check_include(rel, name, match.group(1), match.group(2))
                    if problem:
                        problems.append("%s:%d: %s" % (rel, number, problem))
        return problems


def walk(root, bases, endings):
    """The files below the given folders of root with one of the endings, relative to root."""
    for base in bases:
        for folder, dirs, files in os.walk(os.path.join(root, base)):
            dirs.sort()
            for file_name in sorted(files):
                if file_name.endswith(endings):
                    yield os.path.relpath(os.path.join(folder, file_name), root).replace(os.sep, "/")


def local_names(text):
    """The names a .cpp file declares in its anonymous namespaces and static at file scope, each
    with what it aliases where it is an alias (else None)."""
    text = COMMENT.sub(" ", LITERAL.sub('""', RAW_STRING.sub('""', text)))
    names = {}
    for line in text.split("\n"):
        if line.startswith("static "):
            match = LOCAL_NAME.match(line[len("static "):])
            if match:
                names[match.group(1)] = None
    for start in ANONYMOUS_NAMESPACE.finditer(text):
        depth = 0
        line_start = True
        at = start.end() - 1
        while at < len(text):
            char = text[at]
            if char == "{":
                depth += 1
            elif char == "}":
                depth -= 1
                if depth == 0:
                    break
            elif line_start and depth == 1 and not char.isspace():
                end = text.find("\n", at)
                line = text[at:end if end != -1 else len(text)]
                alias = LOCAL_TYPE.match(line)
                if alias and alias.group(2):
                    names[alias.group(2)] = " ".join(line.split())
                else:
                    match = alias or LOCAL_NAME.match(line)
                    if match:
                        names[match.group(1)] = None
            line_start = char == "\n"
            at += 1
    return names


def under(path, folder):
    folder = folder.rstrip("/")
    return path == folder or path.startswith(folder + "/")


def cmake_inputs_newer_than(root, stamp):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for file_name in files:
            if file_name == "CMakeLists.txt" or file_name.endswith(".cmake"):
                if os.path.getmtime(os.path.join(folder, file_name)) > stamp:
                    return True
    return False


def current(root, path):
    return os.path.isfile(path) and not cmake_inputs_newer_than(root, os.path.getmtime(path))


def description_file(root):
    """The description of the build: the developer's when current, else one of our own."""
    build = os.path.join(root, "build", DESCRIPTION)
    if current(root, build):
        return build
    folder = os.path.join(root, "build-layers")
    own = os.path.join(folder, DESCRIPTION)
    if not current(root, own):
        # Only configured, never built. The benchmarks are left out, as the check needs none, and
        # the tests are given this Python rather than having CMake search for one (slow).
        result = subprocess.run(["cmake", "-S", root, "-B", folder, "-DMOVANTA_BUILD_BENCH=OFF",
                                 "-DPython3_EXECUTABLE=" + sys.executable], capture_output=True, text=True)
        if result.returncode != 0 or not os.path.isfile(own):
            sys.stderr.write(result.stdout + result.stderr)
            sys.exit("check_layers: configuring CMake into %s failed" % folder)
    return own


def main(argv):
    args = argv[1:]
    layers = None
    if "--layers" in args:
        at = args.index("--layers")
        layers = args[at + 1]
        del args[at:at + 2]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    with open(layers or description_file(root), encoding="utf-8") as handle:
        description = json.load(handle)
    problems = Layers(root, description).check()
    for problem in problems:
        print(problem)
    if problems:
        print("%d problem(s) with the layers: an include must belong to a target that its own links, and a "
              "file-local name must be unique within its target" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
