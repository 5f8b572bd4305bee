#!/usr/bin/env python3
"""No two sources of one unity batch define one file-local name.

A unity build (-DRIPOSTE_UNITY=ON, the release tree's) compiles a target's sources in batches of
RIPOSTE_UNITY_BATCH, each batch one translation unit. A name a source keeps to itself (anything
in an anonymous namespace, a namespace-scope `static` function or a variable, a type alias, a
using-declaration or a namespace alias at namespace scope) then meets the same name of the other
sources of its batch in the same namespace: a redefinition at best, at worst an overload that
silently wins. CI builds file by file and would never see it; this check does, on the batches
CMake would cut from the build's own lists.

  tools/check_unity_names.py --compile-commands BUILD/compile_commands.json [--batch 16] [--root DIR]

The targets and the order of their sources come from the build's compile commands (the object's
folder `CMakeFiles/<target>.dir/`). Left out of the batches, as CMake leaves them: the sources of
cmake/UnitySkip.cmake and a precompiled header's. A source with flags of its own (the developer
gate's definition) is compiled alone in this tree, but not in a tree without that flag: it is
checked both ways. A generated source reads the sources of the root it includes (the fuzz replay
program's wrappers). Aliases declared alike in two sources (`namespace fs = std::filesystem;`)
pass: C++ lets an alias be declared again for the same thing. Prints each clash with its target,
batch and both places, and exits 1 when there is any.

A reader of declarations, not a compiler. Missed: names a macro defines (a test macro's class, a
macro that expands to a definition), the second and later names of one declaration
(`int a, b;`), a name of an outer namespace that a batch-mate's inner namespace hides from code
that uses it without defining it, what the preprocessor would leave out or add (code under `#if`
is read as written), and the benchmarks' targets in a tree that does not build them. Two aliases
spelled differently for one thing (`p::Command`, `protocol::Command`) count as a clash unless the
spelling differs only by a leading `riposte::` or a namespace alias of the file. The unity build
stays the proof: a redefinition the reader misses still fails to compile there.
"""
import argparse
import bisect
import collections
import json
import os
import re
import shlex
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_class_names import strip  # noqa: E402  (the same reader of comments and texts)

TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|\.\.\.|""|\S')
IDENT = re.compile(r"[A-Za-z_]\w*$")
MACRO = re.compile(r"[A-Z][A-Z0-9_]{3,}$")
OBJECT_DIR = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")
# Words of a declaration that are never its name.
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "thread_local",
    "volatile", "mutable", "unsigned", "signed", "long", "short", "int", "char", "bool", "float",
    "double", "void", "auto", "decltype", "typename", "template", "noexcept", "override", "final",
    "operator", "sizeof", "alignof", "requires", "struct", "class", "union", "enum", "this",
}
# Words that start a statement at namespace scope that defines nothing file-local.
SKIPPED = {"static_assert", "friend", "asm"}


def closing(tokens, i):
    """The index after the bracket group opening at tokens[i]."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    depth = []
    while i < len(tokens):
        t = tokens[i][0]
        if t in pairs:
            depth.append(pairs[t])
        elif depth and t == depth[-1]:
            depth.pop()
            if not depth:
                return i + 1
        i += 1
    return i


def past_template_head(tokens, i):
    """The index after `template <...>` starting at tokens[i] (angle brackets counted)."""
    i += 1
    if i < len(tokens) and tokens[i][0] == "<":
        depth = 0
        while i < len(tokens):
            t = tokens[i][0]
            if t in "([{":
                i = closing(tokens, i)
                continue
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
    return i


def statement_end(tokens, i):
    """The index after the declaration starting at tokens[i]: past its `;`, or past a function's
    body when the body ends it."""
    saw_parameters = False
    while i < len(tokens):
        t = tokens[i][0]
        if t == ";":
            return i + 1
        if t == "(":
            i = closing(tokens, i)
            saw_parameters = True
            continue
        if t == "[":
            i = closing(tokens, i)
            continue
        if t == "=":
            saw_parameters = False
        if t == "{":
            prev = tokens[i - 1][0] if i > 0 else ""
            before = tokens[i - 2][0] if i > 1 else ""
            member_initialiser = IDENT.match(prev) and prev not in KEYWORDS and before in (",", ":")
            i = closing(tokens, i)
            if saw_parameters and not member_initialiser:
                # A function's body, unless a `;` follows straight away (`int x{} ;` has none
                # before it, `T f() {}` ends here).
                if i < len(tokens) and tokens[i][0] == ";":
                    return i + 1
                return i
            continue
        i += 1
    return i


def declared_name(tokens, start, end, in_anonymous):
    """(name, whether it is an alias) of the name the declaration tokens[start:end] makes
    file-local, or None. An alias is a type alias, a typedef or a using-declaration."""
    words = [t for t, _ in tokens[start:end]]
    if not words:
        return None
    first = words[0]
    if first in SKIPPED or first == "}":
        return None
    if first == "using":
        if len(words) > 1 and words[1] == "namespace":
            return None
        if len(words) > 2 and IDENT.match(words[1]) and words[2] == "=":
            return words[1], True
        # A using-declaration: its last name.
        names = [w for w in words[1:] if IDENT.match(w) and w != "typename"]
        return (names[-1], True) if names else None
    if first == "typedef":
        # The name is the last word before the end, or inside `(*name)` of a function pointer.
        for k, w in enumerate(words):
            if w == "(" and k + 2 < len(words) and words[k + 1] == "*" and IDENT.match(words[k + 2]):
                return words[k + 2], True
        names = [w for w in words if IDENT.match(w) and w not in KEYWORDS]
        return (names[-1], True) if names else None
    static = "static" in words[:words.index("(")] if "(" in words else "static" in words
    if "extern" in words[:2] and "=" not in words:
        return None
    # A class, union or enum of its own name (not `struct X x;` nor an elaborated return type).
    for k, w in enumerate(words[:3]):
        if w in ("class", "struct", "union", "enum"):
            j = k + 1
            if j < len(words) and words[j] in ("class", "struct"):
                j += 1
            if j < len(words) and IDENT.match(words[j]) and words[j] not in KEYWORDS:
                after = words[j + 1] if j + 1 < len(words) else ";"
                if after in ("{", ";", ":", "final"):
                    if not in_anonymous:
                        return None  # a class of a named namespace is shared: check_class_names
                    return words[j], False
            break
    # A function or variable: the word before the parameters, the initialiser or the end.
    depth = 0
    name = None
    for k, w in enumerate(words):
        if w == "<":
            depth += 1
        elif w == ">":
            depth -= 1
        if depth > 0:
            continue
        if w in ("(", "=", "{", ";", "[", ":"):
            prev = words[k - 1] if k > 0 else ""
            if k >= 2 and words[k - 2] in ("::", "operator", "~") or prev == "operator":
                return None  # a member defined out of its class, an operator, a destructor
            if w == "(" and k >= 1 and words[k - 1] == ")":
                return None
            if IDENT.match(prev) and prev not in KEYWORDS:
                name = prev
            break
        if w == "operator":
            return None
    if name is None or MACRO.match(name) and "(" in words and words.index("(") == words.index(name) + 1:
        return None
    if in_anonymous or static:
        return name, False
    # In a named namespace: a variable defined here (a `const` or `constexpr` one is file-local;
    # two of one name would fail to link anyway); a function of a named namespace is shared.
    k = words.index(name)
    after = words[k + 1] if k + 1 < len(words) else ";"
    if after == "(":
        # `const Color kText(0.9f, 1.0f);` is a variable, `Color Make(int);` a function.
        inside = words[k + 2] if k + 2 < len(words) else ")"
        if not (inside[0].isdigit() or inside in ('""', "-", "{", "'")):
            return None
    return name, False


def scope(stack):
    """The named namespaces open, joined: a batch's anonymous namespaces of one enclosing
    namespace are one namespace."""
    return "::".join(n for n in stack if n not in ("", "extern"))


def spelled(words, namespaces):
    """An alias's words as one text, its names spelled from the project's namespace: a leading
    `riposte::` dropped and a namespace alias of the file replaced by what it names."""
    words = list(words)
    k = words.index("=") + 1 if "=" in words else words.index("using") + 1 if "using" in words else 0
    while k < len(words) and words[k] == "typename":
        k += 1
    if words[k:k + 1] == ["::"]:
        del words[k]
    if words[k:k + 2] == ["riposte", "::"]:
        del words[k:k + 2]
    if k < len(words) and words[k] in namespaces and words[k + 1:k + 2] == ["::"]:
        words[k:k + 1] = namespaces[words[k]].split()
    return " ".join(words)


def file_local_names(text):
    """(name, line, alias, scope) of each name the source keeps to itself, first definition of
    each. `alias` is None for a definition, and for an alias (of a type, a namespace or a
    using-declaration) its words: two files may declare one alias alike, since C++ lets an alias
    be declared again for the same thing. `scope` is the named namespaces it is declared in."""
    # A digit separator (1'000) is no character literal.
    text = re.sub(r"(?<![\\\w'])\d\w*(?:'\w+)+", lambda m: m.group(0).replace("'", ""), text)
    code = strip(text).replace('""', ' "" ')
    tokens = [(m.group(0), m.start()) for m in TOKEN.finditer(code)]
    newlines = [m.start() for m in re.finditer("\n", code)]
    line_of = lambda at: bisect.bisect_left(newlines, at) + 1
    found = {}
    namespaces = {}
    # The namespaces open at tokens[i]: each a name, "" for an anonymous one.
    stack = []
    i = 0
    while i < len(tokens):
        t, at = tokens[i]
        if t == "}":
            if stack:
                stack.pop()
            i += 1
            if i < len(tokens) and tokens[i][0] == ";":
                i += 1
            continue
        if t == ";":
            i += 1
            continue
        if t == "inline" and i + 1 < len(tokens) and tokens[i + 1][0] == "namespace":
            i += 1
            continue
        if t == "namespace":
            j = i + 1
            name = []
            while j < len(tokens) and (IDENT.match(tokens[j][0]) or tokens[j][0] in ("::", "inline")):
                name.append(tokens[j][0])
                j += 1
            if j < len(tokens) and tokens[j][0] == "{":
                stack.append("".join(n for n in name if n != "inline"))
                i = j + 1
                continue
            k = j
            while k < len(tokens) and tokens[k][0] != ";":
                k += 1
            if j < len(tokens) and tokens[j][0] == "=" and name:
                alias = spelled((t for t, _ in tokens[i:k]), namespaces)
                namespaces[name[0]] = alias.split("=", 1)[1].strip()
                found.setdefault(name[0], (line_of(at), alias, scope(stack)))
            i = k + 1
            continue
        if t == "extern" and i + 2 < len(tokens) and tokens[i + 1][0] == '""' and tokens[i + 2][0] == "{":
            stack.append("extern")
            i += 3
            continue
        # An explicit specialisation (`template <>`) names nothing new.
        specialisation = False
        first = i
        while i < len(tokens) and tokens[i][0] == "template":
            if [t for t, _ in tokens[i + 1:i + 3]] == ["<", ">"]:
                specialisation = True
            i = past_template_head(tokens, i)
        end = max(statement_end(tokens, i), i + 1)
        if not specialisation:
            declared = declared_name(tokens, i, end, "" in stack)
            if declared:
                name, is_alias = declared
                alias = None
                if is_alias:
                    alias = spelled((t for t, _ in tokens[i:end]), namespaces)
                found.setdefault(name, (line_of(tokens[first][1]), alias, scope(stack)))
        i = end
    return sorted(((name,) + place for name, place in found.items()), key=lambda item: item[1])


def flags(entry, source, output):
    """The entry's compile command without its source and object: a source whose flags differ
    from its target's (a definition or option of its own) is one CMake compiles alone."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry.get("command", ""))
    return tuple(w for w in words if w not in (source, entry["file"], output, "-o", "-c"))


def targets_of(compile_commands, root):
    """{target: [(source path, [files it reads], alone)]} of the sources a unity build would
    batch, in the order the build lists them (CMake's order). A source of the build tree reads the
    sources of the root it includes (a generated wrapper). `alone`: the source has flags of its
    own, so CMake compiles it outside the batches."""
    with open(compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    build = os.path.dirname(os.path.abspath(compile_commands))
    found = {}
    for entry in entries:
        source = os.path.normpath(os.path.join(entry.get("directory", ""), entry["file"]))
        if not source.endswith((".cpp", ".cc", ".cxx")) or "/CMakeFiles/" in source:
            continue  # a precompiled header's source is in no batch
        output = entry.get("output") or ""
        if not output:
            m = re.search(r"-o\s+(\S+)", entry.get("command", ""))
            output = m.group(1) if m else ""
        m = OBJECT_DIR.search(output.replace(os.sep, "/"))
        if not m:
            continue
        rel = os.path.relpath(source, root).replace(os.sep, "/")
        if os.path.commonpath([source, build]) == build:
            # Generated: protoc's code (made at build time) includes none of ours.
            included = []
            if os.path.exists(source):
                with open(source, encoding="utf-8", errors="replace") as f:
                    included = re.findall(r'^\s*#\s*include\s*"([^"]+)"', f.read(), re.M)
            reads = [os.path.relpath(i, root).replace(os.sep, "/") for i in included
                     if os.path.isabs(i) and not os.path.relpath(i, root).startswith("../")]
            rel = os.path.relpath(source, build).replace(os.sep, "/")
        elif not rel.startswith("../"):
            reads = [rel]
        else:
            continue
        found.setdefault(m.group(1), []).append((rel, reads, flags(entry, source, output)))
    targets = {}
    for target, sources in found.items():
        common = collections.Counter(f for _, _, f in sources).most_common(1)[0][0]
        targets[target] = [(rel, reads, f != common) for rel, reads, f in sources]
    return targets


def unity_skips(root):
    """The sources cmake/UnitySkip.cmake has compiled alone."""
    path = os.path.join(root, "cmake", "UnitySkip.cmake")
    if not os.path.exists(path):
        return set()
    text = re.sub(r"#[^\n]*", "", open(path, encoding="utf-8").read())
    m = re.search(r"set\(\s*RIPOSTE_UNITY_SKIP(.*?)\)", text, re.S)
    return set(m.group(1).split()) if m else set()


def batches(sources, size):
    """The unity batches of a target's sources, as CMake cuts them: in the target's order."""
    return [sources[k:k + size] for k in range(0, len(sources), size)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--compile-commands", required=True)
    parser.add_argument("--batch", type=int, default=16, help="sources per unity batch")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    targets = targets_of(args.compile_commands, root)
    if not targets:
        print("check_unity_names: no target compiles a source below %s (%s)"
              % (root, args.compile_commands))
        return 1
    skips = unity_skips(root)
    cache = {}
    faults = []
    for target in sorted(targets):
        sources = [s for s in targets[target] if s[0] not in skips]
        # As this build cuts the batches, and as a build without the sources' own flags would
        # (the developer gate has a definition of its own only where the developer features are).
        arrangements = [[s for s in sources if not s[2]]]
        if any(s[2] for s in sources):
            arrangements.append(sources)
        for number, batch in ((n, b) for a in arrangements
                              for n, b in enumerate(batches(a, max(1, args.batch)))):
            places = {}
            for _, reads, _ in batch:
                for source in reads:
                    if source not in cache:
                        with open(os.path.join(root, source), encoding="utf-8",
                                  errors="replace") as f:
                            cache[source] = file_local_names(f.read())
                    for name, line, alias, where in cache[source]:
                        places.setdefault((where, name), []).append(
                            ("%s:%d" % (source, line), alias))
            for (where, name), found in sorted(places.items()):
                aliases = set(alias for _, alias in found)
                if len(found) < 2 or (None not in aliases and len(aliases) == 1):
                    continue
                fault = ("%s, unity batch %d: file-local name %s%s is defined in more than one "
                         "source: %s" % (target, number, (where + "::") if where else "", name,
                                         ", ".join(p for p, _ in found)))
                if fault not in faults:
                    faults.append(fault)
    for fault in faults:
        print(fault)
    if faults:
        print("check_unity_names: %d name(s) defined in two sources of one unity batch: rename "
              "one after what it is in its file, or share it from a header" % len(faults))
        return 1
    print("check_unity_names: no file-local name is defined twice in a unity batch (%d targets, "
          "%d sources, batches of %d)" % (len(targets), sum(len(s) for s in targets.values()),
                                          args.batch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
