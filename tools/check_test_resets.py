#!/usr/bin/env python3
"""Every test reset of the game is in its library's list of resets.

Each library of src/ that declares a ResetForTests keeps one list, state_resets.cpp in its own
folder, that adds every one of them to the engine's reset registry (foundation/state_resets.h).
This check reads the declarations from the library's headers (the class or namespace each
belongs to) and fails for one the list does not call, and for a list calling a reset its
library does not declare.

  tools/check_test_resets.py [--root DIR] [--print]

--print lists the declarations by library instead. Prints one line per fault and exits 1 when
there is any.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LIST_FILE = "state_resets.cpp"
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|'
                   r'\b(?:class|struct|namespace)\b|\bResetForTests\s*\(|[A-Za-z_]\w*|::|[{};()<>=]',
                   re.S)


def declarations(text):
    """The owners (A::B) of every ResetForTests declared or defined in a header's text."""
    owners = []
    stack = []  # one entry per open brace: the scope's name, or None for any other block
    pending = None  # the name of a class or namespace whose brace is to come
    keyword = None
    for m in TOKEN.finditer(text):
        t = m.group(0)
        if t.startswith(("//", "/*", '"', "'")):
            continue
        if t in ("class", "struct", "namespace"):
            keyword, pending = t, None
            continue
        if keyword:
            if re.match(r"[A-Za-z_]\w*$", t) and t not in ("final", "alignas"):
                if pending is None:
                    pending = t
                elif pending.endswith("::"):
                    pending += t
                continue
            if t == "::" and keyword == "namespace":
                pending += "::"
                continue
            if t == ";":  # a forward declaration
                keyword, pending = None, None
                continue
            if t == "{":
                stack.append(pending)
                keyword, pending = None, None
                continue
            if t in ("<", ">", "(", ")", "=", "::"):
                if t in ("(", "=", ")"):  # "enum class X" ends up here too: not a scope
                    keyword, pending = None, None
                continue
            continue
        if t == "{":
            stack.append(None)
        elif t == "}":
            if stack:
                stack.pop()
        elif t.startswith("ResetForTests"):
            if all(s is None for s in stack):
                continue
            # Only a declaration at a class or namespace scope, not a call inside a body.
            if stack and stack[-1] is None:
                continue
            names = "::".join(s for s in stack if s)
            owners.append(re.sub(r"^riposte(::|$)", "", names))
    return owners


def library_lists(root):
    libraries = check_layers.read_libraries(root)
    owners = check_layers.folder_owners(libraries)
    found = {}
    for lib in libraries.values():
        if not lib.folders[0].startswith("src/"):
            continue
        found[lib.name] = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if not f.endswith((".h", ".hpp")):
                continue
            path = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
            lib = check_layers.owner_of(path, owners)
            if lib not in found:
                continue
            text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
            if "ResetForTests" not in text:
                continue
            for owner in declarations(text):
                found[lib].append((path, owner))
    return libraries, found


def called(text):
    """The owners the list resets, and those it names as left out on purpose
    ("// Not listed: Owner, because ...")."""
    left_out = set(re.findall(r"//\s*Not listed:\s*((?:\w+::)*\w+)", text))
    code = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
    calls = {c[:-2] for c in re.findall(
        r"((?:[A-Za-z_]\w*::)+)(?:\w+\(\)\.)?ResetForTests\s*\(", code)}
    return calls, left_out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--print", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    libraries, found = library_lists(root)
    if args.print:
        for lib in sorted(found):
            for path, owner in found[lib]:
                print("%s %s %s" % (lib, path, owner))
        return 0
    faults = []
    for lib, decls in sorted(found.items()):
        list_path = "%s/%s" % (libraries[lib].folders[0], LIST_FILE)
        full = os.path.join(root, list_path)
        if not decls:
            continue
        if not os.path.exists(full):
            faults.append("%s: missing; %s declares %d test resets (first: %s in %s)" %
                          (list_path, lib, len(decls), decls[0][1], decls[0][0]))
            continue
        calls, left_out = called(open(full, encoding="utf-8").read())
        declared = {owner for _, owner in decls}
        for path, owner in decls:
            if owner in left_out:
                continue
            # A call may spell the owner with more namespaces than the header's scope shows.
            if not any(c == owner or c.endswith("::" + owner) for c in calls):
                faults.append("%s: %s::ResetForTests is not in %s" % (path, owner, list_path))
        for c in sorted(calls):
            if not any(c == o or c.endswith("::" + o) for o in declared):
                faults.append("%s: calls %s::ResetForTests, which %s does not declare" %
                              (list_path, c, lib))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
