#!/usr/bin/env python3
"""The tree checks of tools/ on small planted trees: each fault is found, with its place."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")

DOC = """\
| folder | what it holds | may use |
|---|---|---|
| `low/` | the low layer | engine |
| `high/` | the high layer | low |
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))


def run(tool, root):
    done = subprocess.run([sys.executable, os.path.join(TOOLS, tool), "--root", root],
                          capture_output=True, text=True)
    return done.returncode, done.stdout


class LayerTree(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        write(self.root, "platform/CMakeLists.txt",
              "riposte_library(riposte_engine platform/engine DEPS fmt::fmt)\n")
        write(self.root, "src/CMakeLists.txt", """\
              # The game.
              riposte_library(riposte_low  src/low  DEPS riposte_engine pugixml::pugixml)
              riposte_library(riposte_high src/high DEPS riposte_low)
              """)
        write(self.root, "platform/engine/e.h", "#pragma once\n")
        write(self.root, "src/low/low.h", '#pragma once\n#include "platform/engine/e.h"\n')
        write(self.root, "src/high/high.h", '#pragma once\n#include "low/low.h"\n')
        write(self.root, "docs/architecture.md", DOC)

    def tearDown(self):
        self.dir.cleanup()

    def test_a_tree_that_follows_its_layering_passes(self):
        code, out = run("check_layers.py", self.root)
        self.assertEqual(code, 0, out)

    def test_a_planted_upward_include_fails_with_its_place_and_both_layers(self):
        cases = [
            ("src/low/low.cpp", '#include "low/low.h"\n\n#include "high/high.h"\n',
             "src/low/low.cpp:3: riposte_low (src/low) includes src/high/high.h of "
             "riposte_high (src/high)"),
            ("platform/engine/e.cpp", '#include "src/low/low.h"\n',
             "platform/engine/e.cpp:1: riposte_engine (platform/engine) includes "
             "src/low/low.h of riposte_low (src/low)"),
            ("src/high/h.cpp", '#include "tests/support/fake.h"\n',
             "src/high/h.cpp:1: riposte_high (src/high) includes tests/support/fake.h"),
        ]
        write(self.root, "tests/support/fake.h", "#pragma once\n")
        for path, text, expected in cases:
            with self.subTest(path=path):
                write(self.root, path, text)
                code, out = run("check_layers.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                os.remove(os.path.join(self.root, path))

    def test_a_private_header_is_seen_only_by_its_library_and_its_tests(self):
        write(self.root, "src/low/internal/parts/secret.h", "#pragma once\n")
        include = '#include "low/internal/parts/secret.h"\n'
        allowed = ["src/low/low.cpp", "src/low/internal/parts/other.h", "tests/low/low_test.cpp"]
        for path in allowed:
            write(self.root, path, include)
        code, out = run("check_layers.py", self.root)
        self.assertEqual(code, 0, out)
        refused = ["src/high/h.cpp", "app/main.cpp", "bench/low_bench.cpp", "fuzz/fuzz_low.cpp",
                   "tests/high/high_test.cpp", "tests/support/helper.h",
                   "platform/engine/e.cpp"]
        for path in refused:
            with self.subTest(path=path):
                write(self.root, path, "\n" + include)
                code, out = run("check_layers.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:2: includes src/low/internal/parts/secret.h, a private header "
                              "of src/low/" % path, out)
                os.remove(os.path.join(self.root, path))

    def test_the_table_must_match_the_libraries(self):
        cases = [
            (DOC.replace("| low |", "| nothing |"), "the row of high does not list riposte_low"),
            (DOC + "| `online/` | planned | high |\n", "the row of online names no library"),
            (DOC.replace("| `high/` | the high layer | low |\n", ""), "no row for high"),
        ]
        for doc, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, "docs/architecture.md", doc)
                code, out = run("check_layers.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


class ClassNames(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            return run("check_class_names.py", root)

    def test_two_classes_of_one_name_in_one_namespace_fail(self):
        code, out = self.check({
            "src/a/x.h": "namespace game {\nstruct Entry {\n  int a;\n};\n}\n",
            "src/b/y.h": "namespace game::b {}\nnamespace game {\n\nclass Entry final : Base {};\n}\n",
        })
        self.assertEqual(code, 1, out)
        self.assertIn("class game::Entry is defined in more than one file: src/a/x.h:2, "
                      "src/b/y.h:4", out)

    def test_classes_that_are_not_shared_pass(self):
        code, out = self.check({
            "src/a/x.cpp": "namespace game {\nnamespace {\nstruct Entry {};\n}\n"
                           "void F() { struct Local {}; }\nstruct Outer { struct Entry {}; };\n}\n",
            "src/b/y.cpp": "namespace game {\nnamespace {\nstruct Entry {};\n}\n"
                           "void G() { struct Local {}; }\nclass Outer;\n"
                           "template <> struct Traits<int> {};\n}\n"
                           "namespace other { struct Entry {}; }\n// struct Outer {};\n",
            "tests/a/t.cpp": "namespace game { struct Probe {}; }\n",
            "tests/b/t.cpp": "namespace game { struct Probe {}; }\n",
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
