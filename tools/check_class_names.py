#!/usr/bin/env python3
"""One class per name: no two files define a class of one name in one named namespace.

Two such classes linked into one program silently share one definition (the linker keeps one
of their inline members and their type information), so one of them runs with the other's
code. The game's code (platform/, src/, server/, app/) is checked as one program, and each test
program's folder below tests/ with it and with tests/support/.

  tools/check_class_names.py [--root DIR]

Prints each name defined twice with the two places and exits 1 when there is any.
Classes in anonymous namespaces, in functions and in other classes are not shared and are
passed over; so are template specialisations.
"""
import argparse
import bisect
import os
import re
import sys

CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc")
TOKEN = re.compile(r"[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*|::|[{};<>()\[\]=:,]|\S")
ATTRIBUTE = re.compile(r"\[\[.*?\]\]|alignas\s*\([^)]*\)", re.S)


def strip(text):
    """The code without comments, texts, characters and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
                continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return ATTRIBUTE.sub(" ", "".join(out))


def definitions(text):
    """(qualified name, line) of each class defined at namespace level in a named namespace."""
    code = strip(text)
    found = []
    # Each open brace: the namespace it opens (a name, "" for an anonymous one) or None.
    stack = []
    tokens = [(m.group(0), m.start()) for m in TOKEN.finditer(code)]
    newlines = [m.start() for m in re.finditer("\n", code)]
    line_of = lambda at: bisect.bisect_left(newlines, at) + 1
    i = 0
    pending_namespace = None
    while i < len(tokens):
        t, at = tokens[i]
        if t == "namespace":
            # namespace a::b {   namespace {   namespace x = y;
            j = i + 1
            name = ""
            if j < len(tokens) and re.match(r"[A-Za-z_]", tokens[j][0]):
                name = tokens[j][0]
                j += 1
            if j < len(tokens) and tokens[j][0] == "{":
                pending_namespace = name
                i = j
                continue
            i = j
            continue
        if t == "{":
            stack.append(pending_namespace)
            pending_namespace = None
        elif t == "}":
            if stack:
                stack.pop()
        elif t in ("class", "struct", "union") and all(s not in (None, "") for s in stack):
            prev = tokens[i - 1][0] if i > 0 else ""
            if prev in ("enum", "friend", "<", ",", "(") or prev.endswith("typename"):
                i += 1
                continue
            j = i + 1
            if j < len(tokens) and re.match(r"[A-Za-z_]", tokens[j][0]) and \
                    tokens[j][0] not in ("final",):
                name = tokens[j][0]
                k = j + 1
                # Past "final" and the bases, up to the body or the end of a declaration.
                depth = 0
                specialisation = k < len(tokens) and tokens[k][0] == "<"
                while k < len(tokens):
                    tk = tokens[k][0]
                    if tk in ("<", "("):
                        depth += 1
                    elif tk in (">", ")"):
                        depth -= 1
                    elif depth <= 0 and tk in ("{", ";", "=", ")"):
                        break
                    k += 1
                if k < len(tokens) and tokens[k][0] == "{" and not specialisation and \
                        "::" not in name:
                    found.append(("::".join(stack + [name]), line_of(at)))
                i = k
                continue
        i += 1
    return found


def walk(root, folder):
    base = os.path.join(root, folder)
    for current, _, files in os.walk(base):
        for f in sorted(files):
            if f.endswith(CODE_SUFFIXES):
                yield os.path.relpath(os.path.join(current, f), root).replace(os.sep, "/")


def collect(root, folders, cache):
    names = {}
    for folder in folders:
        for path in walk(root, folder):
            if path not in cache:
                text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
                cache[path] = definitions(text)
            for name, line in cache[path]:
                names.setdefault(name, []).append((path, line))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    product = [f for f in ("platform", "src", "server", "app") if os.path.isdir(os.path.join(root, f))]
    programs = [("the game", product)]
    tests = os.path.join(root, "tests")
    if os.path.isdir(tests):
        for sub in sorted(os.listdir(tests)):
            if sub != "support" and os.path.isdir(os.path.join(tests, sub)):
                programs.append(("tests/" + sub, product + ["tests/support", "tests/" + sub]))
    cache = {}
    faults = set()
    for _, folders in programs:
        for name, places in collect(root, folders, cache).items():
            files = sorted(set(p for p, _ in places))
            if len(files) > 1:
                where = ", ".join("%s:%d" % p for p in sorted(set(places)))
                faults.add("class %s is defined in more than one file: %s" % (name, where))
    for fault in sorted(faults):
        print(fault)
    if faults:
        print("check_class_names: %d name(s) defined twice" % len(faults))
        return 1
    print("check_class_names: every class name is defined once per namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main())
