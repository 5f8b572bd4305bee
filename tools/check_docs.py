#!/usr/bin/env python3
"""The map and the index of the code, checked against the tree.

docs/architecture.md (the map) must fit one screen: at most MAX_LINES lines of at most
MAX_WIDTH characters. In the map and in docs/where_is.md (the index), every path in backticks
that starts at a top folder of the repository, and every relative link, must exist (a link's
#anchor must be a heading of its file). The index must have one row per quest step kind
(`kKind = N` in src/quests/) and one per window number (the cases of
WindowManager::WindowTypeFor in src/ui/windows/window_manager.cpp), each with its type name,
and a row in its table of features for each of FEATURES; no feature has two rows, and no
cell is longer than MAX_CELL characters.
The folder notes the map links to have their paths and links checked the same way (a path
with <, >, *, {, } or | in it is a pattern, not checked).
The README and every page of docs/ have their paths and links checked too, and every command
line option (`--name`), `make` target and developer command (`--command NAME`) they name must
exist: an option as a string literal of a program's sources, a target in the Makefile, a
command as a string literal of src/ or app/.

  tools/check_docs.py [--root DIR]

Prints one line per fault (file:line: what) and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

MAP = "docs/architecture.md"
INDEX = "docs/where_is.md"
MAX_LINES = 60
MAX_WIDTH = 120
MAX_CELL = 640
FEATURES = ("pause panel", "shop purchase", "save writer", "quest step kinds", "fight tick",
            "result panel", "hub", "windows", "start-up pipeline", "loader screen", "tutorial",
            "runner's options")
TOPS = ("src", "app", "server", "platform", "assets", "tests", "tools", "docs", "bench", "fuzz", "cmake")
TICKED = re.compile(r"`([^`\s]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
KIND = re.compile(r"static constexpr (?:int|std::int32_t|int32_t) kKind = (\d+);")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)[^;]*$")
CASE = re.compile(r'case (\d+):(?:\s*return "(\w+)";)?')


def read(root, path):
    full = os.path.join(root, path)
    if not os.path.isfile(full):
        return None
    with open(full, encoding="utf-8") as f:
        return f.read().splitlines()


def slug(heading):
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(root, path):
    lines = read(root, path) or []
    return {slug(l.lstrip("#")) for l in lines if l.startswith("#")}


def is_tree_path(token):
    return token.split("/", 1)[0] in TOPS and "/" in token and not re.search(r"[<>*{}|]", token)


def check_paths(root, doc, lines, faults):
    """Paths in backticks and relative links of doc; returns the Markdown files it links to."""
    linked = []
    for number, line in enumerate(lines, 1):
        for token in TICKED.findall(line):
            if is_tree_path(token) and not os.path.exists(os.path.join(root, token)):
                faults.append("%s:%d: names %s, which is not in the tree" % (doc, number, token))
        for target in LINK.findall(line):
            if re.match(r"\w+:", target):
                continue
            file_part, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(os.path.dirname(doc), file_part)) if file_part else doc
            path = path.replace(os.sep, "/")
            if path.startswith("..") or not os.path.exists(os.path.join(root, path)):
                faults.append("%s:%d: links to %s, which is not in the tree" % (doc, number, target))
                continue
            if anchor and anchor not in anchors(root, path):
                faults.append("%s:%d: links to %s, a heading %s does not have" %
                              (doc, number, target, path))
            if path.endswith(".md"):
                linked.append(path)
    return linked


OPTION = re.compile(r"(?<![\w-])--([a-z][a-z0-9_-]*)")
COMMAND = re.compile(r"--command\s+'?([a-z][A-Za-z0-9]*)")
# Command lines of other programs, whose options are theirs.
FOREIGN = ("cmake", "ctest", "git", "apt-get", "xvfb-run")
MAKE = re.compile(r"\bmake ([a-z][a-z-]*)")
SOURCES = ("app", "server", "tools", "src", "platform", "bench", "tests/server", "tests/tools")


def literals(root, folders, suffixes):
    """Every double-quoted literal of the sources below folders."""
    found = set()
    for top in folders:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if f.endswith(suffixes):
                    with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as src:
                        found.update(re.findall(r'"([^"\\\n]*)"', src.read()))
    return found


def make_targets(root):
    lines = read(root, "Makefile") or []
    targets = set()
    for line in lines:
        m = re.match(r"^\.PHONY:(.*)$", line)
        if m:
            targets.update(m.group(1).split())
        m = re.match(r"^([a-z][a-z-]*):", line)
        if m:
            targets.add(m.group(1))
    return targets


def check_names(root, doc, lines, faults, known):
    """Options, make targets and developer commands the page names must exist."""
    options, commands, targets = known
    for number, line in enumerate(lines, 1):
        for code in re.findall(r"`([^`]+)`", line) + re.findall(r'ARGS="([^"]*)"', line) + (
                [line.strip()] if line.startswith("    ") else []):
            foreign = code.split()[0] in FOREIGN if code.split() else False
            for option in OPTION.findall(code):
                if foreign or option.startswith("gtest_"):
                    continue
                if "--" + option not in options:
                    faults.append("%s:%d: names the option --%s, which no program takes" %
                                  (doc, number, option))
            for command in COMMAND.findall(code):
                if command not in commands:
                    faults.append("%s:%d: names the developer command %s, which is not defined" %
                                  (doc, number, command))
            for target in MAKE.findall(code):
                if target not in targets:
                    faults.append("%s:%d: names make %s, which the Makefile does not have" %
                                  (doc, number, target))


def pages(root):
    found = ["README.md", "app/README.md", "server/README.md"]
    for f in sorted(os.listdir(os.path.join(root, "docs"))):
        if f.endswith(".md"):
            found.append("docs/" + f)
    return [p for p in found if os.path.isfile(os.path.join(root, p))]


def check_measure(lines, faults):
    if len(lines) > MAX_LINES:
        faults.append("%s: %d lines, more than the %d of one screen" % (MAP, len(lines), MAX_LINES))
    for number, line in enumerate(lines, 1):
        if len(line) > MAX_WIDTH:
            faults.append("%s:%d: %d characters, more than %d" % (MAP, number, len(line), MAX_WIDTH))


def step_kinds(root):
    """Kind number -> step class, from src/quests/."""
    kinds = {}
    for folder, _, files in os.walk(os.path.join(root, "src/quests")):
        for f in sorted(files):
            if not f.endswith(".h"):
                continue
            owner = None
            for line in open(os.path.join(folder, f), encoding="utf-8", errors="replace"):
                m = CLASS.match(line)
                if m:
                    owner = m.group(1)
                m = KIND.search(line)
                if m:
                    kinds[int(m.group(1))] = owner
    return kinds


def window_types(root):
    """Window number -> type name, from WindowManager::WindowTypeFor."""
    lines = read(root, "src/ui/windows/window_manager.cpp")
    if lines is None:
        return {}
    text = "\n".join(lines)
    start = text.find("WindowManager::WindowTypeFor")
    if start < 0:
        return {}
    end = text.find("default:", start)
    types, pending = {}, []
    for m in CASE.finditer(text[start:end]):
        pending.append(int(m.group(1)))
        if m.group(2):
            for number in pending:
                types[number] = m.group(2)
            pending = []
    return types


def index_table(lines, heading):
    """The rows of the table under heading: first cell (a number) -> second cell's name."""
    rows, inside = {}, False
    for number, line in enumerate(lines, 1):
        if line.startswith("#"):
            inside = line.lstrip("# ").strip() == heading
            continue
        if inside and line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) >= 2 and cells[0].isdigit():
                rows[int(cells[0])] = (cells[1].strip("`"), number)
    return rows


def check_table(lines, heading, wanted, what, source, faults):
    rows = index_table(lines, heading)
    for number, name in sorted(wanted.items()):
        if number not in rows:
            faults.append("%s: no row for %s %d (%s in %s)" % (INDEX, what, number, name, source))
        elif rows[number][0] != name:
            faults.append("%s:%d: %s %d is %s in %s, the row says %s" %
                          (INDEX, rows[number][1], what, number, name, source, rows[number][0]))
    for number in sorted(set(rows) - set(wanted)):
        faults.append("%s:%d: %s %d is not in %s" % (INDEX, rows[number][1], what, number, source))


def check_features(lines, faults):
    named = [l.strip().strip("|").split("|")[0].strip() for l in lines if l.startswith("|")]
    for feature in FEATURES:
        if not any(n == feature or n.startswith(feature + ",") for n in named):
            faults.append("%s: no row for the %s" % (INDEX, feature))
    # A row a reader can take in: one row per feature, and cells that fit a few lines.
    seen = {}
    for number, line in enumerate(lines, 1):
        heading = number < len(lines) and lines[number].startswith("|---")
        if not line.startswith("|") or line.startswith("|---") or heading:
            continue
        cells = [c.strip() for c in line.strip().strip("|").split(" | ")]
        if cells[0] in seen and not cells[0].isdigit():
            faults.append("%s:%d: a second row for %s (the first is line %d)" %
                          (INDEX, number, cells[0], seen[cells[0]]))
        seen.setdefault(cells[0], number)
        for cell in cells:
            if len(cell) > MAX_CELL:
                faults.append("%s:%d: a cell of %d characters, more than %d" %
                              (INDEX, number, len(cell), MAX_CELL))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    faults = []
    the_map, index = read(root, MAP), read(root, INDEX)
    for doc, lines in ((MAP, the_map), (INDEX, index)):
        if lines is None:
            faults.append("%s: missing" % doc)
    if the_map is not None:
        check_measure(the_map, faults)
        notes = check_paths(root, MAP, the_map, faults)
        for note in sorted(set(notes) - {MAP, INDEX}):
            check_paths(root, note, read(root, note), faults)
    if index is not None:
        check_paths(root, INDEX, index, faults)
        check_features(index, faults)
        check_table(index, "Quest step kinds by number", step_kinds(root), "step kind",
                    "src/quests/", faults)
        check_table(index, "Windows by number", window_types(root), "window",
                    "src/ui/windows/window_manager.cpp", faults)
    strings = literals(root, SOURCES, (".cpp", ".h", ".cc", ".py", ".cmake", ".sh"))
    known = ({t for t in strings if t.startswith("--")}, strings, make_targets(root))
    checked = {MAP, INDEX}
    for page in pages(root):
        lines = read(root, page)
        if page not in checked:
            check_paths(root, page, lines, faults)
        check_names(root, page, lines, faults, known)
    for fault in faults:
        print(fault)
    if faults:
        print("check_docs: %d fault(s)" % len(faults))
        return 1
    print("check_docs: the map fits %d x %d, and every path, option, target and command the "
          "pages name exists" % (MAX_LINES, MAX_WIDTH))
    return 0


if __name__ == "__main__":
    sys.exit(main())
