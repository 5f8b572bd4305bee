#!/usr/bin/env python3
"""Every upward call goes through a registered host: no static setter of a callback elsewhere,
and no host part the game never sets.

A static member named Set*, Install* or Register* in a header of src/ or platform/ (a name a
macro pastes together, Set##Type##Factory, counts too) that takes a callback
(a std::function, a function pointer, or a type that is one), a record of callbacks or an
interface (a class with virtual members) hides a call that the host registry cannot see: the
runner may forget to install it, and a test cannot ask whether it did. Such calls belong in a
library's hosts record (a class named *Hosts, with Current, Install and Modify) or in a host
registered with the registry (its source holds a RegisteredHost or a PartsHostSlot).

A table of many named entries (step kinds, commands, sections keyed by name or number) is not
a host; its setter is listed in tools/host_setters_allowed.txt with its reason:

  path/to/header.h Class::Setter  # why it is a table

A part of a hosts record that no code of src/ or app/ sets (outside the record's header; set to
`{}` or `nullptr` only is not set) is a seam the game does not use; each is named in the same
list with why (a test seam, or no owner yet):

  path/to/header.h Record::part  # why the game leaves it at its default

  tools/check_host_setters.py [--root DIR] [--allowed FILE]

Prints each setter and part found with its place and exits 1 when there is any not allowed, or
when an allowed entry names a setter or an unset part that is no longer there.
"""
import argparse
import os
import re
import sys

# A macro's setter counts too: its name is pasted together (Set##Type##Factory).
SETTER = re.compile(r"\bstatic\s+(?:inline\s+|constexpr\s+)*[\w:<>,\s*&]+?\s+"
                    r"((?:Set|Install|Register)(?:[A-Z0-9_#][\w#]*)?)\s*\(")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]+);")
TYPEDEF_POINTER = re.compile(r"\btypedef\s+[^;]*\(\s*\*\s*(\w+)\s*\)")
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{;]*)?\{")
CALLBACK_TEXT = re.compile(r"std::function\s*<|\(\s*\*\s*\w*\s*\)\s*\(")
# An interface: a class with a member left to its implementations.
PURE_VIRTUAL = re.compile(r"\bvirtual\b[^;{]*\)\s*(?:const\s*)?(?:noexcept\s*)?=\s*0\s*;")
WORD = re.compile(r"[A-Za-z_]\w*")


def strip(text):
    """The code without comments and texts."""
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def body_at(code, open_brace):
    depth = 0
    for i in range(open_brace, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return code[open_brace:i + 1]
    return code[open_brace:]


def class_spans(code):
    """(name, start, end, body) of each class or struct body in the code."""
    spans = []
    for m in CLASS.finditer(code):
        body = body_at(code, m.end() - 1)
        spans.append((m.group(1), m.end() - 1, m.end() - 1 + len(body), body))
    return spans


def top_level(body):
    """A class body without the bodies nested in it (members' code, nested classes)."""
    inner = body[1:-1]
    while True:
        reduced = re.sub(r"\{[^{}]*\}", ";", inner)
        if reduced == inner:
            return reduced
        inner = reduced


HOST_NAME = re.compile(r"(?:Host|Hooks|Source|Factory|Provider|Loader)$")


def data_members(body):
    """The statements of a class body that declare its objects' data members (not static, no
    parameter list outside template arguments)."""
    members = []
    for statement in body.split(";"):
        bare = statement
        while True:
            reduced = re.sub(r"<[^<>]*>", "", bare)
            if reduced == bare:
                break
            bare = reduced
        if statement.strip() and "(" not in bare and not re.search(r"\b(?:using|typedef|friend|static)\b", bare):
            members.append(statement)
    return members


def callback_types(headers):
    """The names of the types that are callbacks: aliases of std::function or of function
    pointers, and classes that hold callbacks or have virtual members. Resolved to a fixed
    point so that a record of such types counts too."""
    aliases = {}
    bodies = {}
    for code in headers.values():
        for m in ALIAS.finditer(code):
            aliases.setdefault(m.group(1), []).append(m.group(2))
        for m in TYPEDEF_POINTER.finditer(code):
            aliases.setdefault(m.group(1), []).append("(*)")
        for name, _, _, body in class_spans(code):
            bodies.setdefault(name, []).append(top_level(body))
    found = set()
    records = set()
    changed = True
    while changed:
        changed = False
        for name, texts in list(aliases.items()) + list(bodies.items()):
            if name in found:
                continue
            for text in texts:
                if texts is bodies.get(name) and "Hosts" == name[-5:]:
                    break
                if CALLBACK_TEXT.search(text) or \
                        (texts is bodies.get(name) and (PURE_VIRTUAL.search(text) or
                                                        (HOST_NAME.search(name) and
                                                         "virtual" in text))) or \
                        (texts is aliases.get(name) and any(w in found for w in WORD.findall(text))):
                    found.add(name)
                    changed = True
                    break
        # A record whose data members are all callbacks is one too.
        for name, texts in bodies.items():
            if name in records:
                continue
            for text in texts:
                members = data_members(text)
                if members and all(CALLBACK_TEXT.search(s) or any(w in found for w in WORD.findall(s))
                                   for s in members):
                    found.add(name)
                    records.add(name)
                    changed = True
                    break
    return found, records


def parameters(code, open_paren):
    depth = 0
    for i in range(open_paren, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return code[open_paren + 1:i]
    return ""


REGISTERS = re.compile(r"\bRegisteredHost\s+\w+\s*\(|\bPartsHostSlot<\w+>")


def registered_headers(root):
    """The headers whose own source registers a host with the host registry: their setters
    install that registered host."""
    found = set()
    for current, _, files in os.walk(os.path.join(root, "src")):
        for f in files:
            if not f.endswith(".cpp"):
                continue
            with open(os.path.join(current, f), encoding="utf-8") as fh:
                if not REGISTERS.search(strip(fh.read())):
                    continue
            header = os.path.join(current, f[:-len(".cpp")] + ".h")
            found.add(os.path.relpath(header, root).replace(os.sep, "/"))
    return found


_LIBRARIES = {}
_TEXTS = {}


def library_of(root, rel):
    """The library folder a file of src/ or app/ belongs to: the longest named in the build."""
    if root not in _LIBRARIES:
        folders = ["app"]
        for name in ("src/CMakeLists.txt",):
            path = os.path.join(root, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as fh:
                    folders += re.findall(r"riposte_library\(\s*\w+\s+(src/[\w/]+)", fh.read())
        _LIBRARIES[root] = sorted(set(folders), key=len, reverse=True)
    for folder in _LIBRARIES[root]:
        if rel == folder or rel.startswith(folder + "/"):
            return folder
    return "/".join(rel.split("/")[:2])


_SOURCES = {}


def game_sources(root):
    """The game's sources (src/ and app/) as (path from the root, text without comments)."""
    if root not in _SOURCES:
        found = []
        for folder in ("src", "app"):
            for current, _, files in os.walk(os.path.join(root, folder)):
                for f in files:
                    if f.endswith((".cpp", ".h")):
                        path = os.path.join(current, f)
                        with open(path, encoding="utf-8") as fh:
                            found.append((os.path.relpath(path, root).replace(os.sep, "/"), strip(fh.read())))
        _SOURCES[root] = found
    return _SOURCES[root]


def called_outside(root, qualified, header):
    """Whether code of another library (or the runner) calls the setter."""
    if root not in _TEXTS:
        _TEXTS[root] = [(library_of(root, rel), text) for rel, text in game_sources(root)]
    own = library_of(root, header)
    call = re.compile(re.escape(qualified) + r"\s*\(")
    return any(library != own and call.search(text) for library, text in _TEXTS[root])


def read_headers(root):
    headers = {}
    for top in ("src", "platform"):
        for current, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith((".h", ".hpp")):
                    path = os.path.join(current, f)
                    with open(path, encoding="utf-8") as fh:
                        rel = os.path.relpath(path, root).replace(os.sep, "/")
                        headers[rel] = strip(fh.read())
    return headers


def find_setters(root):
    headers = read_headers(root)
    # Each tree's callback types are its own: an engine object is no callback of the game's.
    kinds = {}
    for top in ("src", "platform"):
        kinds[top] = callback_types({rel: code for rel, code in headers.items() if rel.startswith(top + "/")})
    registered = registered_headers(root)
    found = []
    for rel in sorted(headers):
        code = headers[rel]
        callbacks, records = kinds[rel.split("/")[0]]
        spans = class_spans(code)
        for m in SETTER.finditer(code):
            owner = None
            for name, start, end, _ in spans:
                if start < m.start() < end and (owner is None or start > owner[1]):
                    owner = (name, start)
            owner_name = owner[0] if owner else ""
            if owner_name.endswith("Hosts") or rel in registered:
                continue
            params = parameters(code, m.end() - 1)
            if not params.strip():
                continue
            words = [w for w in WORD.findall(params) if len(w) > 1]
            # Changes the object it is handed (a non-const reference), not a stored callback.
            first = params.split(",")[0]
            if "&" in first and "const" not in first and "&&" not in first:
                continue
            takes = CALLBACK_TEXT.search(params) or any(w in callbacks for w in words)
            if not takes:
                continue
            # A class's own current object, set by its own library for the object's life: not
            # an upward call. A record of callbacks installing itself is a host all the same.
            if owner_name and owner_name in words and owner_name not in records and \
                    not called_outside(root, f"{owner_name}::{m.group(1)}", rel):
                continue
            line = code.count("\n", 0, m.start()) + 1
            found.append((rel, line, f"{owner_name}::{m.group(1)}" if owner_name else m.group(1)))
    return found


SETTER_NAME = re.compile(r"(?:Set|Install|Register)(?:[A-Z0-9_#]|$)")
PART_NAME = re.compile(r"(\w+)\s*(?:=[^;]*|\{[^;]*\})?\s*$")


def unset_parts(root, headers):
    """The parts of each hosts record that no code of the game (src/ or app/, outside the
    record's own header) sets: (header, line, Record::part). A part set only to its default
    (`= {}`, `= nullptr`) counts as unset."""
    texts = game_sources(root)
    found = []
    for rel in sorted(headers):
        if not rel.startswith("src/"):
            continue
        code = headers[rel]
        for name, start, _, body in class_spans(code):
            if not name.endswith("Hosts") or not re.search(r"\bInstall\s*\(", body):
                continue
            for statement in data_members(top_level(body)):
                m = PART_NAME.search(statement.strip())
                if not m or re.match(r"\s*(?:struct|class|enum|union)\b", statement):
                    continue
                part = m.group(1)
                sets = re.compile(r"\.\s*" + part + r"\b\s*(?:=(?!=)(?!\s*(?:\{\s*\}|nullptr)\s*;)|\.|\[|\()")
                if any(other != rel and name in text and sets.search(text) for other, text in texts):
                    continue
                at = code.find(statement.strip(), start)
                line = code.count("\n", 0, at) + 1
                found.append((rel, line, f"{name}::{part}"))
    return found


def read_allowed(path):
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as fh:
        for number, raw in enumerate(fh, 1):
            text = raw.split("#", 1)
            entry = text[0].split()
            if not entry:
                continue
            if len(entry) != 2 or len(text) < 2 or not text[1].strip():
                print(f"{path}:{number}: an entry is a header, a setter and # its reason")
                allowed[("", "")] = number
                continue
            allowed[(entry[0], entry[1])] = number
    return allowed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--allowed", default=None)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    allowed_path = args.allowed or os.path.join(root, "tools", "host_setters_allowed.txt")
    allowed = read_allowed(allowed_path)
    bad = ("", "") in allowed
    seen = set()
    for rel, line, name in find_setters(root):
        key = (rel, name)
        if key in allowed:
            seen.add(key)
            continue
        print(f"{rel}:{line}: {name} takes a callback outside the hosts records")
        bad = True
    for rel, line, name in unset_parts(root, read_headers(root)):
        key = (rel, name)
        if key in allowed:
            seen.add(key)
            continue
        print(f"{rel}:{line}: {name} is a host part the game never sets: install it, make it a member "
              f"its tests set, or name it in {os.path.basename(allowed_path)} with why")
        bad = True
    for key, number in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key != ("", "") and key not in seen:
            if SETTER_NAME.match(key[1].split("::")[-1]):
                print(f"{allowed_path}:{number}: {key[1]} in {key[0]} takes no callback any more")
            else:
                print(f"{allowed_path}:{number}: {key[1]} in {key[0]} is set by the game now, or gone")
            bad = True
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
