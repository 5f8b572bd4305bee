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

    def test_a_map_of_links_and_full_paths_lists_the_engine_layer_too(self):
        linked = ("| folder | what it holds | may use |\n|---|---|---|\n"
                  "| [platform/engine/](../platform/engine/README.md) | the engine | - |\n"
                  "| [src/low/](../src/low/README.md) | the low layer | engine |\n"
                  "| [src/high/](../src/high/README.md) | the high layer | low |\n"
                  "| [app/](../app/README.md) | the runner | everything above |\n")
        write(self.root, "docs/architecture.md", linked)
        code, out = run("check_layers.py", self.root)
        self.assertEqual(code, 0, out)
        write(self.root, "platform/CMakeLists.txt",
              "riposte_library(riposte_engine platform/engine DEPS fmt::fmt)\n"
              "riposte_library(riposte_web platform/web DEPS riposte_engine)\n")
        cases = [
            (linked, "no row for web (riposte_web)"),
            (linked + "| [platform/web/](x) | requests | nothing |\n",
             "the row of web does not list riposte_engine"),
            (linked + "| [platform/web/](x) | requests | engine |\n"
                      "| [platform/audio/](x) | planned | engine |\n",
             "the row of audio names no library"),
        ]
        for doc, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, "docs/architecture.md", doc)
                code, out = run("check_layers.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_tool_library_follows_the_layering_of_the_game(self):
        write(self.root, "tools/CMakeLists.txt", """\
              riposte_library(riposte_tool tools/tool DEPS riposte_low)
              add_executable(riposte_tool_main tool_main.cpp)
              """)
        write(self.root, "tools/tool/tool.h", '#pragma once\n#include "low/low.h"\n')
        write(self.root, "tools/tool_main.cpp", '#include "tools/tool/tool.h"\n')
        write(self.root, "docs/architecture.md", DOC + "| `tools/tool/` | a tool | low |\n")
        code, out = run("check_layers.py", self.root)
        self.assertEqual(code, 0, out)
        cases = [
            ("tools/tool/tool.cpp", '#include "high/high.h"\n',
             "tools/tool/tool.cpp:1: riposte_tool (tools/tool) includes src/high/high.h of "
             "riposte_high (src/high)"),
            ("src/high/h.cpp", '#include "tools/tool/tool.h"\n',
             "src/high/h.cpp:1: riposte_high (src/high) includes tools/tool/tool.h of "
             "riposte_tool (tools/tool)"),
            ("src/low/l.cpp", '#include "tools/tool_main.cpp"\n',
             "src/low/l.cpp:1: riposte_low (src/low) includes tools/tool_main.cpp, which no "
             "library may use"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                write(self.root, path, text)
                code, out = run("check_layers.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                os.remove(os.path.join(self.root, path))
        write(self.root, "docs/architecture.md", DOC)
        code, out = run("check_layers.py", self.root)
        self.assertIn("no row for tool (riposte_tool)", out)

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


MAP = """\
# Architecture
See [where_is.md](where_is.md) and [the notes](../src/low/README.md).

| folder | what it holds | may use |
|---|---|---|
| [src/low/](../src/low/README.md) | `src/low/low.h` and more | engine |
"""

INDEX = """\
# Where is
| feature | where |
|---|---|
| pause panel | `src/low/low.h`, built in `src/low/low.cpp` |

## Quest step kinds by number
| kind | step | file |
|---|---|---|
| 1 | `DialogStep` | `src/quests/steps.h` |
| 2 | `WaitStep` | `src/quests/steps.h` |

## Windows by number
| window | type | file |
|---|---|---|
| 2 | `NoticeWindow` | `src/low/low.h` |
| 7 | `ClanWindow` | not built yet |
| 8 | `ClanWindow` | not built yet |

## More features
| feature | where |
|---|---|
""" + "".join("| %s | `src/low/low.cpp` |\n" % feature for feature in (
    "shop purchase, 1: panel", "save writer", "quest step kinds", "fight tick", "result panel",
    "hub", "windows", "start-up pipeline", "loader screen", "tutorial", "runner's options"))

STEPS = """\
struct DialogStep : Step {
  static constexpr int kKind = 1;
};
class WaitStep final : public Step {
  static constexpr int kKind = 2;
};
"""

WINDOWS = """\
std::string WindowManager::WindowTypeFor(int id) {
  switch (id) {
    case 2: return "NoticeWindow";
    case 7:
    case 8: return "ClanWindow";
    default: return {};
  }
}
"""


class DocsTree(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.files = {"docs/architecture.md": MAP, "docs/where_is.md": INDEX,
                      "src/low/low.h": "#pragma once\n", "src/low/low.cpp": "\n",
                      "src/low/README.md": "# low\n[map](../../docs/architecture.md)\n"
                                           "One of `src/<folder>/` is `src/low/low.h`.\n",
                      "src/quests/steps.h": STEPS, "src/ui/windows/window_manager.cpp": WINDOWS}
        self.restore()

    def restore(self):
        for path, text in self.files.items():
            write(self.root, path, text)

    def tearDown(self):
        self.dir.cleanup()

    def test_the_real_tree_and_a_small_sound_one_pass(self):
        real = os.path.join(TOOLS, "..")
        for root in (self.root, real):
            with self.subTest(root=root):
                code, out = run("check_docs.py", root)
                self.assertEqual(code, 0, out)

    def test_a_stale_path_link_or_feature_fails_with_its_place(self):
        cases = [
            ("docs/where_is.md", INDEX.replace("`src/low/low.cpp`", "`src/low/gone.cpp`"),
             "docs/where_is.md:4: names src/low/gone.cpp, which is not in the tree"),
            ("docs/architecture.md", MAP.replace("`src/low/low.h`", "`src/old/low.h`"),
             "docs/architecture.md:6: names src/old/low.h, which is not in the tree"),
            ("docs/architecture.md", MAP.replace("where_is.md)", "where.md)"),
             "docs/architecture.md:2: links to where.md, which is not in the tree"),
            ("docs/architecture.md", MAP.replace("where_is.md)", "where_is.md#no-such)"),
             "docs/architecture.md:2: links to where_is.md#no-such, a heading"),
            ("docs/where_is.md", INDEX.replace("| hub |", "| hubs |"),
             "docs/where_is.md: no row for the hub"),
            ("docs/where_is.md", INDEX + "| hub | `src/low/low.h` |\n",
             "a second row for hub"),
            ("docs/where_is.md", INDEX.replace("built in `src/low/low.cpp`", "x" * 641),
             "docs/where_is.md:4: a cell of 658 characters, more than 640"),
            ("src/low/README.md", "# low\n\nIts record is `src/low/record.h`.\n",
             "src/low/README.md:3: names src/low/record.h, which is not in the tree"),
            ("src/low/README.md", "# low\n[map](../docs/architecture.md)\n",
             "src/low/README.md:2: links to ../docs/architecture.md, which is not in the tree"),
        ]
        for path, text, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, path, text)
                code, out = run("check_docs.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.restore()

    def test_a_map_larger_than_one_screen_fails(self):
        cases = [
            (MAP + "line\n" * 55, "docs/architecture.md: 61 lines, more than the 60"),
            (MAP + "x" * 121 + "\n", "docs/architecture.md:7: 121 characters, more than 120"),
        ]
        for text, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, "docs/architecture.md", text)
                code, out = run("check_docs.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
        write(self.root, "docs/architecture.md", MAP + "line\n" * 53 + "x" * 120 + "\n")
        code, out = run("check_docs.py", self.root)
        self.assertEqual(code, 0, out)

    def test_a_page_naming_an_option_target_or_command_that_is_gone_fails(self):
        self.files.update({
            "Makefile": ".PHONY: run test\nrun:\n\ttrue\n",
            "app/options.cpp": 'const char* k[] = {"--seed", "--command"};\n',
            "src/low/commands.cpp": 'Register("selfTestSuite");\n',
            "README.md": "# game\n`make run ARGS=\"--seed 3 --command selfTestSuite@5\"`\n",
        })
        self.restore()
        code, out = run("check_docs.py", self.root)
        self.assertEqual(code, 0, out)
        cases = [
            ("--seed 3", "--seeds 3", "README.md:2: names the option --seeds, which no program takes"),
            ("selfTestSuite@5", "selfTest@5",
             "README.md:2: names the developer command selfTest, which is not defined"),
            ("make run", "make play", "README.md:2: names make play, which the Makefile does not have"),
        ]
        for old, new, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, "README.md", self.files["README.md"].replace(old, new))
                code, out = run("check_docs.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.restore()

    def test_the_kind_and_window_tables_follow_the_code(self):
        cases = [
            ("src/quests/steps.h", STEPS + "struct NewStep {\n  static constexpr int kKind = 3;\n};\n",
             "docs/where_is.md: no row for step kind 3 (NewStep in src/quests/)"),
            ("src/quests/steps.h", STEPS.replace("WaitStep", "PauseStep"),
             "docs/where_is.md:10: step kind 2 is PauseStep in src/quests/, the row says WaitStep"),
            ("src/ui/windows/window_manager.cpp", WINDOWS.replace("    case 7:\n", ""),
             "docs/where_is.md:16: window 7 is not in src/ui/windows/window_manager.cpp"),
            ("src/ui/windows/window_manager.cpp",
             WINDOWS.replace("default:", 'case 9: return "ShopWindow";\n    default:'),
             "docs/where_is.md: no row for window 9 (ShopWindow in "),
        ]
        for path, text, expected in cases:
            with self.subTest(expected=expected):
                write(self.root, path, text)
                code, out = run("check_docs.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.restore()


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


class HostSetters(unittest.TestCase):
    """Each kind of callback a static setter can take is found; hosts records, registered
    hosts, tables on the allow-list and a class's own current object pass."""

    LIBRARIES = "riposte_library(riposte_low src/low DEPS x)\nriposte_library(riposte_high src/high DEPS riposte_low)\n"

    def check(self, files, allowed=""):
        with tempfile.TemporaryDirectory() as root:
            write(root, "src/CMakeLists.txt", self.LIBRARIES)
            write(root, "tools/host_setters_allowed.txt", allowed)
            for path, text in files.items():
                write(root, path, text)
            return run("check_host_setters.py", root)

    def test_each_kind_of_callback_is_found_with_its_place(self):
        cases = [
            ("std::function", "class A {\n public:\n  static void SetHook(std::function<void()> hook);\n};\n",
             "src/low/a.h:3: A::SetHook"),
            ("an alias", "class A {\n public:\n  using Finder = std::function<int(int)>;\n"
                         "  static void SetFinder(Finder finder);\n};\n", "src/low/a.h:4: A::SetFinder"),
            ("a function pointer", "class A {\n public:\n  static void InstallReader(int (*read)(int));\n};\n",
             "src/low/a.h:3: A::InstallReader"),
            ("a record of callbacks", "struct Hooks {\n  std::function<void()> a;\n};\n"
                                      "class A {\n public:\n  static void SetHooks(Hooks hooks);\n};\n",
             "src/low/a.h:6: A::SetHooks"),
            ("an interface", "class Source {\n public:\n  virtual int Get() = 0;\n};\n"
                             "class A {\n public:\n  static void SetSource(std::shared_ptr<Source> s);\n};\n",
             "src/low/a.h:7: A::SetSource"),
            ("a macro's setter", "class A {\n public:\n  using Factory = std::function<int()>;\n"
                                 "#define SLOT(T) \\\n  static void Set##T##Factory(Factory f);\n  SLOT(X)\n#undef SLOT\n};\n",
             "src/low/a.h:5: A::Set##T##Factory"),
            ("a host with defaults", "class LowHost {\n public:\n  virtual int Get() { return 0; }\n"
                                     "  static void Install(std::shared_ptr<LowHost> host);\n};\n",
             None),
        ]
        for name, header, expected in cases:
            with self.subTest(name):
                files = {"src/low/a.h": header}
                if expected is None:
                    # Its own current object, but installed from above: still a host.
                    files["src/high/b.cpp"] = "void F() { LowHost::Install(nullptr); }\n"
                    expected = "src/low/a.h:4: LowHost::Install"
                code, out = self.check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected + " takes a callback outside the hosts records", out)

    def test_a_host_part_the_game_never_sets_is_named_or_allowed(self):
        record = ("struct LowHosts {\n  std::function<void()> set;\n  std::function<void()> cleared;\n"
                  "  std::function<void()> unset;\n  static void Install(LowHosts hosts);\n};\n")
        # Set to its default only is not set; a test's install is not the game's.
        app = ("void InstallLowHosts() {\n  LowHosts hosts;\n  hosts.set = [] {};\n  hosts.cleared = {};\n"
               "  LowHosts::Install(hosts);\n}\n")
        files = {"src/low/low_hosts.h": record, "app/host_install.cpp": app,
                 "tests/low/t.cpp": "void T() { LowHosts hosts; hosts.unset = [] {}; }\n"}
        code, out = self.check(files)
        self.assertEqual(code, 1, out)
        self.assertIn("src/low/low_hosts.h:3: LowHosts::cleared is a host part the game never sets", out)
        self.assertIn("src/low/low_hosts.h:4: LowHosts::unset is a host part the game never sets", out)
        self.assertNotIn("LowHosts::set ", out)
        code, out = self.check(files, allowed="src/low/low_hosts.h LowHosts::cleared  # a test seam\n"
                                              "src/low/low_hosts.h LowHosts::unset  # no owner yet\n")
        self.assertEqual(code, 0, out)
        # An allowed part the game sets now is named, so the list stays true.
        files["app/host_install.cpp"] = app.replace("hosts.cleared = {};", "hosts.cleared = [] {};")
        code, out = self.check(files, allowed="src/low/low_hosts.h LowHosts::cleared  # a test seam\n"
                                              "src/low/low_hosts.h LowHosts::unset  # no owner yet\n")
        self.assertEqual(code, 1, out)
        self.assertIn("LowHosts::cleared in src/low/low_hosts.h is set by the game now, or gone", out)

    def test_the_engine_layer_is_read_too_with_its_own_types(self):
        engine = ("class Clock {\n public:\n  virtual double Now() = 0;\n};\n"
                  "class Time {\n public:\n  static void SetClock(std::shared_ptr<Clock> clock);\n};\n")
        code, out = self.check({"platform/eng/time.h": engine,
                                # An engine object handed to the game is no callback of the game's.
                                "src/low/a.h": "class A {\n public:\n  static void SetOwner(Clock* clock);\n};\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("platform/eng/time.h:7: Time::SetClock takes a callback", out)
        self.assertNotIn("A::SetOwner", out)

    def test_hosts_records_registered_hosts_tables_and_plain_setters_pass(self):
        code, out = self.check({
            "src/low/low_hosts.h": "struct LowHosts {\n  std::function<void()> hook;\n"
                                   "  static void Install(LowHosts hosts);\n};\n",
            "app/host_install.cpp": "void InstallLowHosts() { LowHosts hosts; hosts.hook = [] {}; }\n",
            "src/low/host.h": "class StartHost {\n public:\n  virtual void Go() = 0;\n"
                              "  static void Install(std::shared_ptr<StartHost> host);\n};\n",
            "src/low/host.cpp": 'RegisteredHost& R() { static RegisteredHost host("StartHost", {}); return host; }\n',
            "src/low/table.h": "class Table {\n public:\n  static void Register(int kind, std::function<int()> make);\n};\n",
            "src/low/plain.h": "class Plain {\n public:\n  static void SetLimit(int limit);\n"
                               "  static void Setup(std::function<void()> f);\n"
                               "  static void SetCurrent(Plain* plain);\n  virtual void F() = 0;\n};\n",
        }, allowed="src/low/table.h Table::Register  # the kinds' makers, by kind\n")
        self.assertEqual(code, 0, out)

    def test_an_allowed_entry_needs_its_reason_and_its_setter(self):
        code, out = self.check({"src/low/a.h": "class A {};\n"},
                               allowed="src/low/a.h A::SetGone  # it was a table\nsrc/low/a.h A::SetBare\n")
        self.assertEqual(code, 1, out)
        self.assertIn("A::SetGone in src/low/a.h takes no callback any more", out)
        self.assertIn("host_setters_allowed.txt:2: an entry is a header, a setter and # its reason", out)


class TestResets(unittest.TestCase):
    LIST = """\
        #include "low/low.h"
        namespace riposte {
        void AddLowResets() {
          add("low.counter", [] { Counter::ResetForTests(); });
          add("low.names", [] { ui::Names::ResetForTests(); });
          add("low.cache", [] { Cache::Instance().ResetForTests(); });
          // Not listed: Slot, a template: whoever instantiates it resets its instance.
        }
        }
        """

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        write(self.root, "src/CMakeLists.txt", """\
              riposte_library(riposte_low  src/low  DEPS riposte_engine)
              riposte_library(riposte_high src/high DEPS riposte_low)
              """)
        write(self.root, "src/low/low.h", """\
              #pragma once
              namespace riposte {
              class Counter {
               public:
                static void ResetForTests() { Reset(); }
                static void Bump() { if (true) { ResetForTests(); } }
              };
              namespace ui {
              struct Names { static void ResetForTests(); };
              }  // namespace ui
              class Cache { public: void ResetForTests(); };
              template <class T> class Slot { public: static void ResetForTests() {} };
              // Plan: ResetForTests of the view, "class View { ResetForTests(); }".
              }  // namespace riposte
              """)
        write(self.root, "src/high/high.h", "#pragma once\n")

    def tearDown(self):
        self.dir.cleanup()

    def test_every_reset_in_its_list_passes(self):
        write(self.root, "src/low/state_resets.cpp", self.LIST)
        code, out = run("check_test_resets.py", self.root)
        self.assertEqual(code, 0, out)

    def test_a_reset_left_out_or_a_list_missing_fails_with_the_header(self):
        cases = [
            (self.LIST.replace('add("low.names"', '// add("low.names"'),
             "src/low/low.h: ui::Names::ResetForTests is not in src/low/state_resets.cpp"),
            (self.LIST.replace("Cache::Instance().ResetForTests()", "Other::ResetForTests()"),
             "src/low/state_resets.cpp: calls Other::ResetForTests, which riposte_low does "
             "not declare"),
            (None, "src/low/state_resets.cpp: missing; riposte_low declares 4 test resets"),
        ]
        for text, fault in cases:
            with self.subTest(fault=fault):
                path = os.path.join(self.root, "src/low/state_resets.cpp")
                if text is None:
                    if os.path.exists(path):
                        os.remove(path)
                else:
                    write(self.root, "src/low/state_resets.cpp", text)
                code, out = run("check_test_resets.py", self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)


if __name__ == "__main__":
    unittest.main()
