"""The house checker on small trees: what it reads as an include, how it resolves one, what it
counts as a cycle, a big folder or a reach into tests/."""

import importlib.util
import io
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPTS = os.environ.get("VOR_SCRIPTS_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "scripts")


def load(name, file):
    found = importlib.util.spec_from_file_location(name, os.path.join(SCRIPTS, file))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


house = load("house", "house.py")


class Tree:
    """A throw-away source tree, not a git checkout unless asked."""

    def __init__(self, files, git=False):
        self.root = tempfile.mkdtemp(prefix="house-")
        for path, text in files.items():
            self.write(path, text)
        if git:
            run = lambda *a: subprocess.run(["git", "-C", self.root, *a], check=True, capture_output=True)
            run("init", "-q")
            run("add", "-A")
            run("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "tree")

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def house(self):
        return house.House(self.root)

    def close(self):
        shutil.rmtree(self.root)


def inc(path):
    return f'#include "{path}"\n'


def folder_pairs(h):
    """Each cycle as its set of folder -> folder includes."""
    return [{(a, b) for a in comp for b in comp if b in h.edges.get(a, {})} for comp in h.cycles]


class TreeCase(unittest.TestCase):
    def tree(self, files, git=False):
        t = Tree(files, git)
        self.addCleanup(t.close)
        return t


class Reading(TreeCase):
    # core/b/B.h includes the line under test; core/a/A.h includes B back. A cycle is seen exactly
    # when the line is read as an include of core/a/A.h.
    def cycle_through(self, text):
        h = self.tree({"core/a/A.h": inc("core/b/B.h"), "core/b/B.h": text}).house()
        return bool(h.cycles)

    def test_lines_that_include(self):
        cases = {
            "plain": inc("core/a/A.h"),
            "spaced": '  #  include   "core/a/A.h"  // why\n',
            "no space": '#include"core/a/A.h"\n',
            "relative": inc("../a/A.h"),
            "after a digit separator": "int n = 1'000'000;\n" + inc("core/a/A.h"),
            "after a character literal of a quote": "char q = '\"';\n" + inc("core/a/A.h"),
            # Read as a digit separator, the quote would open a string and the "/*" in it a comment.
            "after a prefixed character literal": "auto q = u8'\"'; auto s = \"/*\";\n" + inc("core/a/A.h") + "// */\n",
            "after a raw string over lines": 'auto s = R"x(\n)" still raw\n)x";\n' + inc("core/a/A.h"),
            "after a block comment": "/* a\n * b */\n" + inc("core/a/A.h"),
            "in a condition that may hold": "#ifdef VOR_FUZZ\n" + inc("core/a/A.h") + "#endif\n",
            "in the other branch of #if 0": "#if 0\n#else\n" + inc("core/a/A.h") + "#endif\n",
            "after a closed #if 0": "#if 0\n#endif\n" + inc("core/a/A.h"),
            "crlf lines": '#include "core/a/A.h"\r\n',
        }
        for name, text in cases.items():
            with self.subTest(name):
                self.assertTrue(self.cycle_through(text))

    def test_lines_that_do_not_include(self):
        cases = {
            "system header": "#include <core/a/A.h>\n",
            "line comment": "// " + inc("core/a/A.h"),
            "block comment": "/*\n" + inc("core/a/A.h") + "*/\n",
            "raw string": 'auto s = R"(\n' + inc("core/a/A.h") + ')";\n',
            "raw string with a delimiter": 'auto s = R"d(\n)"\n' + inc("core/a/A.h") + ')d";\n',
            "string": 'auto s = "#include \\"core/a/A.h\\"";\n',
            "not first on its line": 'x; ' + inc("core/a/A.h"),
            "dead branch": "#if 0\n" + inc("core/a/A.h") + "#endif\n",
            "nested in a dead branch": "#if 0\n#ifdef X\n#endif\n" + inc("core/a/A.h") + "#endif\n",
            "spliced comment": "// a \\\n" + inc("core/a/A.h"),
        }
        for name, text in cases.items():
            with self.subTest(name):
                self.assertFalse(self.cycle_through(text))

    def test_line_numbers_are_those_of_the_file(self):
        h = self.tree({
            "core/a/A.h": "/* one\n two */\n" + 'auto s = R"(\n\n)";\n' + inc("core/b/B.h"),
            "core/b/B.h": inc("core/a/A.h"),
        }).house()
        self.assertIn(("core/a/A.h", 6, "core/b/B.h"), h.includes)


class Resolving(TreeCase):
    def test_the_including_folder_comes_before_the_root(self):
        # net/util/X.h shadows util/X.h for files in net/, as it does for the compiler.
        h = self.tree({"net/N.cpp": inc("util/X.h"), "net/util/X.h": "", "util/X.h": inc("net/N.h"),
                       "net/N.h": ""}).house()
        self.assertIn(("net/N.cpp", 1, "net/util/X.h"), h.includes)
        self.assertEqual(h.cycles, [])

    def test_a_generated_header_belongs_to_the_folder_it_names(self):
        h = self.tree({"core/C.cpp": inc("messages/login.rec.h"), "messages/M.h": inc("core/C.h"),
                       "core/C.h": ""}).house()
        self.assertEqual(folder_pairs(h), [{("core", "messages"), ("messages", "core")}])
        self.assertEqual(h.generated, {"messages": {"messages/login.rec.h"}})
        out = io.StringIO()
        h.report(True, out)
        self.assertIn("generated (not in the tree): messages/: 1 headers\n", out.getvalue())

    def test_what_names_nothing_of_ours_is_left_out_and_said(self):
        h = self.tree({"core/C.cpp": inc("nowhere/x.h") + inc("lonely.h") + inc("../../../etc/x.h")}).house()
        self.assertEqual(h.includes, [])
        self.assertEqual([t for _, _, t in h.unresolved], ["nowhere/x.h", "lonely.h", "../../../etc/x.h"])
        self.assertFalse(h.faults())


class Folders(TreeCase):
    def test_which_folder_a_file_belongs_to(self):
        cases = {
            "app/main.cpp": "app",
            "core/time/Timer.h": "core/time",
            "platform/engine/scene/GameObject.h": "platform/engine",
            "battle/units/ships/Ship.h": "battle/units",
            "battle/units/Unit.h": "battle/units",
            "battle/unitsx/U.h": "battle/unitsx",
            "main.cpp": ".",
        }
        for path, folder in cases.items():
            with self.subTest(path):
                self.assertEqual(house.folder_of(path), folder)

    def test_cycles_name_their_includes(self):
        h = self.tree({
            "battle/core/Game.h": inc("battle/modes/Mode.h"),
            "battle/modes/Mode.h": inc("battle/ships/Ship.h"),
            "battle/ships/Ship.h": inc("battle/core/Game.h"),
            "battle/ships/Other.h": inc("battle/view/V.h"),  # out of the knot
            "battle/view/V.h": "",
            "login/L.h": inc("login/sdk/S.h"),
            "login/sdk/S.h": "\n" + inc("login/L.h"),
        }).house()
        self.assertEqual(h.cycles, [["battle/core", "battle/modes", "battle/ships"], ["login", "login/sdk"]])
        self.assertEqual(h.edges["login/sdk"]["login"], [("login/sdk/S.h", 2, "login/L.h")])
        out = io.StringIO()
        h.report(False, out)
        self.assertIn("cycle 2: 2 folders, 2 includes: login login/sdk\n", out.getvalue())
        self.assertIn("    login/sdk/S.h:2 -> login/L.h\n", out.getvalue())
        self.assertNotIn("battle/view", out.getvalue())
        brief = io.StringIO()
        h.report(True, brief)
        self.assertIn("  login/sdk -> login: 1\n", brief.getvalue())
        self.assertNotIn("S.h:2", brief.getvalue())

    def test_the_units_room_is_one_folder(self):
        units = {"battle/units/ships/Ship.h": inc("battle/units/ai/Brain.h"),
                 "battle/units/ai/Brain.h": inc("battle/units/ships/Ship.h")}
        self.assertEqual(self.tree(units).house().cycles, [])
        h = self.tree({**units, "battle/rules/R.h": inc("battle/units/ai/Brain.h"),
                       "battle/units/ai/Use.h": inc("battle/rules/R.h")}).house()
        self.assertEqual(h.cycles, [["battle/rules", "battle/units"]])

    def test_includes_of_tests_benchmarks_and_fuzzers_are_not_read(self):
        h = self.tree({"core/C.h": inc("tests/core/T.h"), "tests/core/T.h": inc("core/C.h"),
                       "bench/B.cpp": inc("core/C.h"), "fuzz/F.cpp": inc("bench/B.cpp")}).house()
        self.assertEqual(h.cycles, [])
        self.assertEqual(h.into_tests, [("core/C.h", 1, "tests/core/T.h")])

    def test_big_folders(self):
        def files(folder, n, suffix=".cpp"):
            return {f"{folder}/F{i}{suffix}": "" for i in range(n)}
        cases = [
            ("81 sources", files("shell", 81), [("shell", 81)]),
            ("80 sources", files("shell", 80), []),
            ("headers and sources alike", {**files("battle/hud", 41, ".h"), **files("battle/hud", 40)},
             [("battle/hud", 81)]),
            ("templates count", {**files("net", 80), "net/X.cpp.in": ""}, [("net", 81)]),
            ("data files do not count", {**files("core", 80), **files("core", 5, ".json")}, []),
            ("only directly", {**files("ui", 50), **files("ui/a", 50)}, []),
            ("tests/ and data/ may be large", {**files("tests/battle", 90), **files("data/x", 90, ".h")}, []),
            ("benchmarks may not", files("bench/battle", 81), [("bench/battle", 81)]),
        ]
        for name, tree, big in cases:
            with self.subTest(name):
                self.assertEqual(self.tree(tree).house().big, big)


class IntoTests(TreeCase):
    def test_shipped_code_reaching_into_tests(self):
        h = self.tree({
            "app/peers.cpp": inc("tests/support/peers/P.h"),
            "app/other.cpp": inc("../tests/support/peers/P.h"),
            "tests/support/peers/P.h": "",
            "bench/B.cpp": inc("tests/support/peers/P.h"),
            "app/CMakeLists.txt": "# ${PROJECT_SOURCE_DIR}/tests/old.cmake\n"
                                  "include(${PROJECT_SOURCE_DIR}/tests/support/peers/peers.cmake)\n",
            "CMakeLists.txt": "if(VOR_TESTS)\n    add_subdirectory(tests)\nendif()\n",
            "tests/CMakeLists.txt": "include(${PROJECT_SOURCE_DIR}/tests/x.cmake)\n",
        }).house()
        self.assertEqual(sorted(h.into_tests), [
            ("app/CMakeLists.txt", 2, "tests/support/peers/peers.cmake"),
            ("app/other.cpp", 1, "tests/support/peers/P.h"),
            ("app/peers.cpp", 1, "tests/support/peers/P.h"),
        ])
        self.assertTrue(h.faults())


class Exit(TreeCase):
    def run_main(self, root):
        out = io.StringIO()
        import contextlib
        with contextlib.redirect_stdout(out):
            code = house.main(["--repo", root])
        return code, out.getvalue()

    def test_exit_status(self):
        clean = self.tree({"core/a/A.h": "", "core/b/B.h": inc("core/a/A.h"), "app/main.cpp": inc("core/b/B.h")})
        self.assertEqual(self.run_main(clean.root),
                         (0, "read 3 sources, 2 includes, 2 folders that include others\ncycles: none\n"
                             "folders over 80 sources: none\ninto tests/: none\n"))
        clean.write("core/a/A.h", inc("core/b/B.h"))
        self.assertEqual(self.run_main(clean.root)[0], 1)
        self.assertEqual(house.main(["--repo", os.path.join(clean.root, "absent")]), 2)

    @unittest.skipUnless(shutil.which("git"), "git is not installed")
    def test_a_checkout_is_read_as_its_working_tree(self):
        # Mid-move: a file moved in the working tree but not committed, an untracked new file,
        # and an ignored build folder that must not count.
        t = self.tree({".gitignore": "build/\n", "core/a/A.h": "", "core/b/B.h": inc("core/a/A.h")}, git=True)
        os.rename(os.path.join(t.root, "core/a/A.h"), os.path.join(t.root, "core/b/A.h"))
        t.write("core/c/C.h", inc("core/b/B.h"))
        t.write("build/gen/core/a/A.h", inc("core/c/C.h"))
        h = t.house()
        self.assertEqual(h.files, [".gitignore", "core/b/A.h", "core/b/B.h", "core/c/C.h"])
        self.assertEqual(h.unresolved, [("core/b/B.h", 1, "core/a/A.h")])  # its folder went with it
        self.assertEqual(h.cycles, [])
        # A tree inside a checkout, but not its top (an ignored scratch folder), is read as files.
        inner = house.House(os.path.join(t.root, "build/gen"))
        self.assertEqual(inner.files, ["core/a/A.h"])


if __name__ == "__main__":
    unittest.main()
