#!/usr/bin/env python3
"""The include roots of cmake/Riposte.cmake on a small planted project: a tree that follows its
layering builds, and an include of a header the file's library does not link, or of another
library's internal/ header, fails to compile.
The fuzz targets' roots (cmake/RiposteFuzz.cmake) are checked on the same tree from a project of
their own: a target sees only the folders of the sources it compiles and its HEADERS.

  include_roots_test.py --cmake CMAKE --generator GENERATOR --cxx COMPILER
"""
import argparse
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OPTIONS = None

PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(layering LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include("{riposte}")
riposte_library(riposte_engine platform/engine)
riposte_library(riposte_kit platform/kit DEPS riposte_engine EXCLUDE platform/kit/extra)
riposte_library(riposte_kit_extra platform/kit/extra DEPS riposte_kit)
riposte_library(riposte_low src/low DEPS riposte_kit)
riposte_library(riposte_high src/high DEPS riposte_low riposte_kit_extra)
riposte_library(riposte_tool tools/tool DEPS riposte_low)
"""

FUZZ_PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(fuzzing LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
get_filename_component(RIPOSTE_SOURCE_ROOT "${{CMAKE_CURRENT_SOURCE_DIR}}/.." ABSOLUTE)
set(RIPOSTE_FUZZ_DECLARATIONS CMakeLists.txt)
include("{riposte}")
include("{fuzz}")
riposte_fuzzer(fuzz_low SOURCES "${{RIPOSTE_SOURCE_ROOT}}/src/low/low.cpp"
  "${{RIPOSTE_SOURCE_ROOT}}/platform/engine/e.cpp" HEADERS platform/kit)
"""

FUZZ_MAIN = '#include "low/low.h"\nint main() { return Low() == 1 ? 0 : 1; }\n'

FILES = {
    "platform/engine/e.h": "#pragma once\ninline int Engine() { return 1; }\n",
    "platform/engine/e.cpp": '#include "platform/engine/e.h"\nint EngineUse() { return Engine(); }\n',
    "platform/kit/k.h": '#pragma once\n#include "platform/engine/e.h"\ninline int Kit() { return Engine(); }\n',
    "platform/kit/k.cpp": '#include "platform/kit/k.h"\nint KitUse() { return Kit(); }\n',
    "platform/kit/extra/x.h": '#pragma once\n#include "platform/kit/k.h"\ninline int Extra() { return Kit(); }\n',
    "platform/kit/extra/x.cpp": '#include "platform/kit/extra/x.h"\nint ExtraUse() { return Extra(); }\n',
    "src/low/low.h": '#pragma once\n#include "platform/kit/k.h"\ninline int Low() { return Kit(); }\n',
    "src/low/internal/parts/secret.h": '#pragma once\ninline int Secret() { return 2; }\n',
    "src/low/low.cpp": ('#include "low/low.h"\n#include "low/internal/parts/secret.h"\n'
                        'int LowUse() { return Low() + Secret(); }\n'),
    "src/high/high.h": ('#pragma once\n#include "low/low.h"\n#include "platform/kit/extra/x.h"\n'
                        'inline int High() { return Low() + Extra(); }\n'),
    "src/high/high.cpp": '#include "high/high.h"\nint HighUse() { return High(); }\n',
    "tools/tool/tool.h": '#pragma once\n#include "low/low.h"\ninline int Tool() { return Low(); }\n',
    "tools/tool/tool.cpp": '#include "tools/tool/tool.h"\nint ToolUse() { return Tool(); }\n',
}


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class IncludeRoots(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.source = os.path.join(cls.dir.name, "tree")
        cls.build = os.path.join(cls.dir.name, "build")
        riposte = os.path.abspath(os.path.join(ROOT, "cmake", "Riposte.cmake"))
        write(cls.source, "CMakeLists.txt", PROJECT.format(riposte=riposte))
        for path, text in FILES.items():
            write(cls.source, path, text)
        fuzz = os.path.abspath(os.path.join(ROOT, "cmake", "RiposteFuzz.cmake"))
        write(cls.source, "fuzz/CMakeLists.txt", FUZZ_PROJECT.format(riposte=riposte, fuzz=fuzz))
        write(cls.source, "fuzz/fuzz_low.cpp", FUZZ_MAIN)
        cls.fuzz_build = os.path.join(cls.dir.name, "fuzz_build")
        for source, build in ((cls.source, cls.build),
                              (os.path.join(cls.source, "fuzz"), cls.fuzz_build)):
            done = subprocess.run([OPTIONS.cmake, "-S", source, "-B", build, "-G",
                                   OPTIONS.generator, "-DCMAKE_CXX_COMPILER=" + OPTIONS.cxx],
                                  capture_output=True, text=True)
            assert done.returncode == 0, done.stdout + done.stderr

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def build_tree(self, build=None):
        done = subprocess.run([OPTIONS.cmake, "--build", build or self.build],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def test_a_tree_that_follows_its_layering_builds(self):
        code, out = self.build_tree()
        self.assertEqual(code, 0, out)

    def test_an_include_of_a_library_not_linked_fails_to_compile(self):
        cases = [
            # Upward, in the game and from the engine layer into the game.
            ("src/low/low.cpp", "high/high.h"),
            ("platform/engine/e.cpp", "low/low.h"),
            # The repository root and src/ are no include roots.
            ("src/low/low.cpp", "src/high/high.h"),
            ("platform/kit/k.cpp", "src/low/low.h"),
            # A library's internal/ folder is its own: another library, even one that links it,
            # does not see it.
            ("src/high/high.cpp", "low/internal/parts/secret.h"),
            ("src/high/high.cpp", "internal/parts/secret.h"),
            # A subfolder that is a library of its own is not part of its parent folder's root.
            ("src/low/low.cpp", "platform/kit/extra/x.h"),
            ("platform/kit/k.cpp", "platform/kit/extra/x.h"),
            # A tool library sees the layer it links and nothing above it (the game server sees
            # the protocol, never the online code).
            ("tools/tool/tool.cpp", "high/high.h"),
            ("src/high/high.cpp", "tools/tool/tool.h"),
        ]
        for path, header in cases:
            with self.subTest(path=path, header=header):
                text = FILES[path]
                write(self.source, path, '#include "%s"\n%s' % (header, text))
                try:
                    code, out = self.build_tree()
                finally:
                    write(self.source, path, text)
                self.assertNotEqual(code, 0, out)
                self.assertIn(header, out)
        code, out = self.build_tree()
        self.assertEqual(code, 0, out)

    def test_a_fuzz_target_sees_only_the_folders_it_compiles_and_names(self):
        code, out = self.build_tree(self.fuzz_build)
        self.assertEqual(code, 0, out)
        path = "fuzz/fuzz_low.cpp"
        cases = [
            # A library above the sources the target compiles.
            "high/high.h",
            # A library folder the main build has but the target neither compiles nor names.
            "platform/kit/extra/x.h",
            # The repository root is no include root.
            "src/low/low.h",
        ]
        for header in cases:
            with self.subTest(header=header):
                write(self.source, path, '#include "%s"\n%s' % (header, FUZZ_MAIN))
                try:
                    code, out = self.build_tree(self.fuzz_build)
                finally:
                    write(self.source, path, FUZZ_MAIN)
                self.assertNotEqual(code, 0, out)
                self.assertIn(header, out)
        code, out = self.build_tree(self.fuzz_build)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--generator", default="Ninja")
    parser.add_argument("--cxx", default="c++")
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
