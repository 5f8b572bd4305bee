#!/usr/bin/env python3
"""The unity batches' name check on planted trees: a clash two sources of one batch would make
fails, naming the target and both files; what a batch compiles apart, or declares alike, passes."""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "check_unity_names.py")


class PlantedTargets(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.build = os.path.join(self.root, "build")
        os.makedirs(self.build)
        self.entries = []

    def tearDown(self):
        self.dir.cleanup()

    def source(self, target, path, text, extra_flag=None):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        flags = "-std=c++20 -Wall" + (" " + extra_flag if extra_flag else "")
        obj = "CMakeFiles/%s.dir/%s.o" % (target, path)
        self.entries.append({"directory": self.build, "file": full,
                             "command": "/usr/bin/c++ %s -o %s -c %s" % (flags, obj, full)})

    def check(self, batch=16):
        with open(os.path.join(self.build, "compile_commands.json"), "w") as f:
            json.dump(self.entries, f)
        done = subprocess.run([sys.executable, TOOL, "--root", self.root, "--batch", str(batch),
                               "--compile-commands",
                               os.path.join(self.build, "compile_commands.json")],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def test_a_clash_in_one_batch_fails_naming_the_target_and_both_files(self):
        # What the first file keeps to itself, what the second defines again.
        cases = [
            ("an overload in an anonymous namespace",
             "namespace game { namespace {\nint Body(const char* name) { return 1; }\n} }\n",
             "namespace game {\nnamespace {\nint Body(const std::string& name) { return 2; }\n}\n}\n",
             "game::Body", 2, 3),
            ("a namespace-scope static variable and a class",
             "namespace game {\n\nstatic int kWidth = 3;\n}\n",
             "namespace game { namespace { struct kWidth {}; } }\n", "game::kWidth", 3, 1),
            ("a constant of a named namespace",
             "namespace game {\nconstexpr float kGap = 1.0f;\n}\n",
             "namespace game {\nconst float kGap(2.0f);\n}\n", "game::kGap", 2, 2),
            ("namespace aliases of other namespaces",
             "namespace game {\nnamespace n = names::entries;\n}\n",
             "namespace game {\nnamespace n = names::service;\n}\n", "game::n", 2, 2),
            ("a using-declaration and a helper of the name",
             "namespace game {\nusing kit::Child;\n}\n",
             "namespace game {\nnamespace {\n\ntemplate <typename T>\nT Child(T parent) { return parent; }\n}\n}\n",
             "game::Child", 2, 4),
            ("type aliases of other types", "using Clock = std::chrono::steady_clock;\n",
             "namespace {\nusing Clock = FakeClock;\n}\n", "Clock", 1, 2),
        ]
        for what, first, second, name, first_line, second_line in cases:
            with self.subTest(what):
                self.entries = []
                self.source("riposte_game", "src/game/a.cpp", first)
                self.source("riposte_game", "src/game/b.cpp", second)
                code, out = self.check()
                self.assertEqual(code, 1, out)
                self.assertIn("riposte_game, unity batch 0: file-local name %s is defined in more "
                              "than one source: src/game/a.cpp:%d, src/game/b.cpp:%d"
                              % (name, first_line, second_line), out)

    def test_what_no_batch_shares_or_what_is_declared_alike_passes(self):
        self.source("riposte_game", "src/game/a.cpp", """\
            namespace game {
            namespace fs = std::filesystem;
            using engine::Ref;
            int Shared(int x);
            void Widget::Draw() {}
            Widget::Widget() : size_{3}, name_("a") { Draw(); }
            namespace { int Local(int x) { return x; } }
            TEST(GameTest, Draws) { int kInside = 1; }
            }
            """)
        # Alike aliases, external functions, members and a test macro's case are not file-local.
        self.source("riposte_game", "src/game/b.cpp", """\
            namespace game {
            namespace fs = std::filesystem;
            using riposte::engine::Ref;
            int Shared(int x) { return x; }
            void Other::Draw() {}
            TEST(GameTest, Draws) { int kInside = 2; }
            }
            """)
        # Another target's own name; a name in a class or a function is not at namespace scope.
        self.source("riposte_other", "src/other/c.cpp",
                    "namespace game { namespace { int Local(double x) { return 0; } } }\n")
        self.source("riposte_game", "src/game/d.cpp", """\
            namespace game {
            struct Holder { static int Local(); };
            void Run() { static int Local = 0; }
            }
            """)
        code, out = self.check()
        self.assertEqual(code, 0, out)

    def test_a_clash_counts_only_inside_a_batch_as_the_build_cuts_it(self):
        self.source("riposte_game", "src/game/a.cpp", "namespace { int Helper() { return 1; } }\n")
        self.source("riposte_game", "src/game/b.cpp", "namespace { int Other() { return 2; } }\n")
        self.source("riposte_game", "src/game/c.cpp", "namespace { int Helper(int) { return 3; } }\n")
        code, out = self.check(batch=2)
        self.assertEqual(code, 0, out)
        code, out = self.check(batch=3)
        self.assertEqual(code, 1, out)
        self.assertIn("src/game/a.cpp:1, src/game/c.cpp:1", out)
        # A source on the skip list compiles alone. One with a definition of its own does here,
        # but a build without that definition batches it: it counts.
        self.entries = []
        self.source("riposte_game", "src/game/a.cpp", "namespace { int Helper() { return 1; } }\n")
        self.source("riposte_game", "src/game/b.cpp", "namespace { int Other() { return 2; } }\n")
        self.source("riposte_game", "src/game/c.cpp", "namespace { int Other(int) { return 3; } }\n")
        os.makedirs(os.path.join(self.root, "cmake"))
        with open(os.path.join(self.root, "cmake", "UnitySkip.cmake"), "w") as f:
            f.write("set(RIPOSTE_UNITY_SKIP\n  # Other (b.cpp)\n  src/game/c.cpp\n)\n")
        code, out = self.check(batch=4)
        self.assertEqual(code, 0, out)
        self.source("riposte_game", "src/game/d.cpp", "namespace { int Helper(int) { return 4; } }\n",
                    extra_flag="-DGAME_GATE=1")
        code, out = self.check(batch=4)
        self.assertEqual(code, 1, out)
        self.assertIn("file-local name Helper is defined in more than one source: src/game/a.cpp:1, "
                      "src/game/d.cpp:1", out)

    def test_a_generated_wrapper_reads_the_source_it_includes(self):
        self.source("replay", "tests/x/a_fuzz.cpp", "namespace { int Decode(int) { return 1; } }\n")
        wrapper = os.path.join(self.build, "wrappers", "b.cpp")
        os.makedirs(os.path.dirname(wrapper))
        shared = os.path.join(self.root, "tests", "y", "b_fuzz.cpp")
        os.makedirs(os.path.dirname(shared))
        with open(shared, "w") as f:
            f.write("namespace { long Decode(long) { return 2; } }\n")
        with open(wrapper, "w") as f:
            f.write('#define ENTRY 1\n#include "%s"\n' % shared)
        self.entries.append({"directory": self.build, "file": wrapper,
                             "command": "/usr/bin/c++ -std=c++20 -Wall -o "
                                        "CMakeFiles/replay.dir/wrappers/b.cpp.o -c " + wrapper})
        code, out = self.check()
        self.assertEqual(code, 1, out)
        self.assertIn("replay, unity batch 0: file-local name Decode is defined in more than one "
                      "source: tests/x/a_fuzz.cpp:1, tests/y/b_fuzz.cpp:1", out)

    def test_a_build_without_our_sources_is_an_error_not_a_pass(self):
        code, out = self.check()
        self.assertEqual(code, 1, out)
        self.assertIn("no target compiles a source", out)


if __name__ == "__main__":
    unittest.main()
