#!/usr/bin/env python3
"""The layering of the libraries, checked against the code.

Reads the libraries and their edges from platform/CMakeLists.txt, src/CMakeLists.txt,
server/CMakeLists.txt and tools/CMakeLists.txt (riposte_library calls, and the folders built into another library with target_sources), then
checks that every #include of one library's header from another library's file follows an edge
(directly or through the libraries it names), that no file outside a game library and its test
folder includes the library's private headers (src/<folder>/internal/, seen only by the library
and tests/<folder>/), and that docs/architecture.md's table of the folders lists exactly the
declared libraries (the engine layer's too, once the table has a row of platform/), each with the
libraries it may use.

  tools/check_layers.py [--root DIR]

Prints one line per fault (file:line: what) and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

LIBRARY_CALL = re.compile(r"riposte_library\(([^)]*)\)", re.S)
FOLDER_INTO = re.compile(
    r'file\(GLOB_RECURSE\s+(\w+)\s+CONFIGURE_DEPENDS\s+"\$\{CMAKE_SOURCE_DIR\}/([^"*]+)/\*\.cpp"\)')
TARGET_SOURCES = re.compile(r"target_sources\((\w+)\s+PRIVATE\s+\$\{(\w+)\}\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc")


class Library:
    def __init__(self, name, folder, deps, excluded):
        self.name = name
        self.folders = [folder]
        self.deps = [d for d in deps if d.startswith("riposte_")]
        self.excluded = excluded


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_libraries(root):
    libraries = {}
    for listing in ("platform/CMakeLists.txt", "src/CMakeLists.txt", "server/CMakeLists.txt",
                    "tools/CMakeLists.txt"):
        path = os.path.join(root, listing)
        if not os.path.exists(path):
            continue
        text = strip_comments(open(path, encoding="utf-8").read())
        for call in LIBRARY_CALL.finditer(text):
            words = call.group(1).split()
            name, folder, rest = words[0], words[1], words[2:]
            deps, excluded, mode = [], [], None
            for w in rest:
                if w in ("DEPS", "EXCLUDE"):
                    mode = w
                elif mode == "DEPS":
                    deps.append(w)
                elif mode == "EXCLUDE":
                    excluded.append(w)
            libraries[name] = Library(name, folder, deps, excluded)
        globs = dict((m.group(1), m.group(2)) for m in FOLDER_INTO.finditer(text))
        for m in TARGET_SOURCES.finditer(text):
            if m.group(1) in libraries and m.group(2) in globs:
                libraries[m.group(1)].folders.append(globs[m.group(2)])
    return libraries


def folder_owners(libraries):
    """Folder -> library, the deepest folder first, so that a sub-library wins; an EXCLUDEd
    subfolder (the programs beside a library) is owned by none."""
    owners = []
    for lib in libraries.values():
        for folder in lib.folders:
            owners.append((folder.rstrip("/") + "/", lib.name))
        for folder in lib.excluded:
            owners.append((folder.rstrip("/") + "/", None))
    owners.sort(key=lambda o: -len(o[0]))
    return owners


def owner_of(path, owners):
    for folder, name in owners:
        if path.startswith(folder):
            return name
    return None


def reachable(libraries):
    closure = {}

    def visit(name, seen):
        for d in libraries[name].deps:
            if d in libraries and d not in seen:
                seen.add(d)
                visit(d, seen)
        return seen

    for name in libraries:
        closure[name] = visit(name, set())
    return closure


def resolve(include, including_file, root):
    """The repository path of an included header, or None for one outside the tree."""
    candidates = [include, "src/" + include,
                  os.path.normpath(os.path.join(os.path.dirname(including_file), include))]
    for c in candidates:
        if os.path.isfile(os.path.join(root, c)):
            return c.replace(os.sep, "/")
    return None


def layer_name(name, libraries):
    return "%s (%s)" % (name, libraries[name].folders[0])


def check_includes(root, libraries, faults):
    owners = folder_owners(libraries)
    closure = reachable(libraries)
    for top in ("platform", "src", "server", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith(CODE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
                mine = owner_of(path, owners)
                if mine is None:
                    continue
                for number, line in enumerate(open(os.path.join(root, path), encoding="utf-8",
                                                   errors="replace"), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(m.group(1), path, root)
                    if target is None:
                        continue
                    theirs = owner_of(target, owners)
                    # A library of tools/ or server/ is used like any other; the programs there
                    # are not.
                    if target.startswith(("app/", "tests/", "bench/")) or (
                            target.startswith(("tools/", "server/")) and theirs is None):
                        faults.append("%s:%d: %s includes %s, which no library may use" %
                                      (path, number, layer_name(mine, libraries), target))
                    elif theirs and theirs != mine and theirs not in closure[mine]:
                        faults.append("%s:%d: %s includes %s of %s, which it may not use "
                                      "(add the edge in CMake, never making a cycle)" %
                                      (path, number, layer_name(mine, libraries), target,
                                       layer_name(theirs, libraries)))


PRIVATE_TOPS = ("src", "platform", "app", "bench", "fuzz", "tests")


def internal_owner(path):
    """The folder below src/ whose internal/ holds path, or None."""
    parts = path.split("/")
    if len(parts) > 3 and parts[0] == "src" and parts[2] == "internal":
        return parts[1]
    return None


def check_internal(root, faults):
    for top in PRIVATE_TOPS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith(CODE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
                parts = path.split("/")
                mine = parts[1] if len(parts) > 2 and parts[0] in ("src", "tests") else None
                for number, line in enumerate(open(os.path.join(root, path), encoding="utf-8",
                                                   errors="replace"), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(m.group(1), path, root)
                    owner = internal_owner(target) if target else None
                    if owner and owner != mine:
                        faults.append("%s:%d: includes %s, a private header of src/%s/ (only "
                                      "src/%s/ and tests/%s/ see its internal/)" %
                                      (path, number, target, owner, owner, owner))


def row_folder(cell):
    """The folder a table row names: `low/` (below src/), `src/low/`, or a link [src/low/](...)."""
    m = re.match(r"\[`?([^`\]]+?)/?`?\]\(|`([^`]+?)/?`", cell)
    if not m:
        return None
    folder = (m.group(1) or m.group(2)).rstrip("/")
    if not folder.startswith(("src/", "platform/", "tools/", "server", "app")):
        folder = "src/" + folder
    return folder


def doc_rows(root):
    """The folder table of docs/architecture.md: folder -> 'may use' cell."""
    path = os.path.join(root, "docs/architecture.md")
    if not os.path.exists(path):
        return None
    rows = {}
    in_table = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("| folder | what it holds | may use |"):
            in_table = True
            continue
        if in_table:
            if not line.startswith("|"):
                break
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            folder = row_folder(cells[0])
            if folder and folder != "app":
                rows[folder] = cells[-1]
    return rows


def short_name(library):
    """How the table names a library: its folder below src/ or platform/ (server/ by itself)."""
    return library.folders[0].split("/", 1)[-1]


def names_of(library):
    """The names a 'may use' cell may give a library: riposte_x, x, or its folder's short name."""
    return [library.name, library.name[len("riposte_"):], short_name(library)]


def check_doc(root, libraries, faults):
    rows = doc_rows(root)
    if rows is None:
        return
    has_platform_rows = any(folder.startswith("platform/") for folder in rows)
    owned = {lib.folders[0]: lib for lib in libraries.values()}
    built_into = {folder for lib in libraries.values() for folder in lib.folders[1:]}
    for folder, lib in sorted(owned.items()):
        if folder not in rows:
            if folder.startswith("platform/") and not has_platform_rows:
                continue
            if folder not in built_into:
                faults.append("docs/architecture.md: no row for %s (%s)" % (short_name(lib), lib.name))
            continue
        cell = rows[folder]
        for dep in lib.deps:
            if dep not in libraries:
                continue
            wanted = names_of(libraries[dep])
            if not any(re.search(r"(?<![\w/])%s(?![\w/])" % re.escape(w), cell) for w in wanted):
                faults.append("docs/architecture.md: the row of %s does not list %s, which "
                              "CMake lets it use" % (short_name(lib), dep))
    for folder in sorted(rows):
        if folder not in owned and folder not in built_into:
            faults.append("docs/architecture.md: the row of %s names no library of "
                          "src/, platform/, server/ or tools/CMakeLists.txt" % folder.split("/", 1)[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    libraries = read_libraries(root)
    if not libraries:
        print("check_layers: no riposte_library calls under %s" % root)
        return 1
    faults = []
    check_includes(root, libraries, faults)
    check_internal(root, faults)
    check_doc(root, libraries, faults)
    for fault in faults:
        print(fault)
    if faults:
        print("check_layers: %d fault(s)" % len(faults))
        return 1
    print("check_layers: %d libraries, every include follows the layering" % len(libraries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
