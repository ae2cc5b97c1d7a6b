#!/usr/bin/env python3
"""Fails when a file includes a layer above its own.

The layers run one way: platform <- core <- the subsystems in their order of building <- app.
Within the platform, base <- net <- map/models <- system <- ui <- web, map (the map kit's part
without widgets, platform/map/models, sits below the system services, which hand out location
fixes in the map's datum); within the core and each subsystem, the models (folders without
widgets) sit below the screens. Usage:

    check_layers.py [ROOT]     # ROOT holds src/ (and tests/, tools/standin/); default: the repo
"""
import os
import re
import sys

PLATFORM = {
    "base": {"base"},
    "net": {"base", "net"},
    "map/models": {"base", "net", "map/models"},
    "system": {"base", "net", "map/models", "system"},
    "ui": {"base", "net", "map/models", "system", "ui"},
    "web": {"base", "net", "map/models", "system", "ui", "web"},
    "map": {"base", "net", "map/models", "system", "ui", "map"},
    # The platform's tests, one executable over every part.
    "*": {"base", "net", "map/models", "system", "ui", "web", "map"},
}
PLATFORM_WITHOUT_WIDGETS = {"base", "net", "map/models", "system"}
CORE_MODEL_DIRS = ("foundation", "model", "storage", "reports", "location", "promotion/models")
# Each subsystem and the subsystems it builds on.
SUBSYSTEMS = {
    "places": [],
    "selfdrive_search": ["places"],
    "account": ["places"],
    "orders": ["places", "selfdrive_search", "account"],
    "selfdrive_booking": ["places", "selfdrive_search", "account", "orders"],
    "chauffeur": ["places", "selfdrive_search", "account", "orders"],
    "overseas": ["places", "selfdrive_search", "account", "orders"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_core_model(path):
    """path is relative to src/core."""
    return any(path == d or path.startswith(d + "/") for d in CORE_MODEL_DIRS)


def layer_of(path):
    """The layer of a path under src/, as (part, detail, models) or None."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform" and len(parts) > 3 and parts[1] == "map" and parts[2] == "models":
        return ("platform", "map/models", True)
    if top == "platform" and len(parts) > 2:
        return ("platform", parts[1], parts[1] in PLATFORM_WITHOUT_WIDGETS)
    if top == "core" and len(parts) > 1:
        return ("core", None, is_core_model("/".join(parts[1:])))
    if top in SUBSYSTEMS:
        return (top, None, len(parts) > 2 and parts[1] == "models")
    if top == "app":
        return ("app", None, False)
    return None


def allowed(source, target):
    """Whether a file of layer `source` may include a header of layer `target`."""
    s_part, s_detail, s_models = source
    t_part, t_detail, t_models = target
    if s_part == "app":
        return True
    if s_part == "platform":
        return t_part == "platform" and t_detail in PLATFORM[s_detail]
    if t_part == "platform":
        return not s_models or t_detail in PLATFORM_WITHOUT_WIDGETS
    if s_part == "core":
        return t_part == "core" and (t_models or not s_models)
    if t_part == "core" or t_part == s_part or t_part in SUBSYSTEMS[s_part]:
        return t_models or not s_models
    return False


def source_layer(rel):
    """The layer whose rules a file follows, from its path under ROOT; None when unchecked."""
    parts = rel.split("/")
    if parts[0] == "src":
        return layer_of("/".join(parts[1:]))
    if parts[0] == "tests" and len(parts) > 2:
        top = parts[1]
        if top == "platform":
            return ("platform", "*", False)
        if top == "core":
            return ("core", None, False)
        if top in SUBSYSTEMS:
            return (top, None, False)
        return None  # app, standin, support, helpers: free to use everything
    if parts[:2] == ["tools", "standin"]:
        # The stand-in is a server: it may use the platform's parts without widgets.
        return ("platform", "system", True)
    return None


def check(root):
    problems = []
    for base in ("src", "tests", os.path.join("tools", "standin")):
        for folder, _, files in os.walk(os.path.join(root, base)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                source = source_layer(rel)
                if source is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as handle:
                    for number, line in enumerate(handle, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = layer_of(match.group(1))
                        if target is not None and not allowed(source, target):
                            problems.append("%s:%d: includes \"%s\", a layer above its own"
                                            % (rel, number, match.group(1)))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print("%d include(s) run against the layers (platform <- core <- subsystems <- app)" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
