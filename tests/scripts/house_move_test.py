"""The house mover on a small checkout: the moves, the include lines and the CMake lists it
rewrites, what it keeps, and the lists it refuses."""

import contextlib
import io
import os
import shutil
import subprocess
import unittest

from house_test import TreeCase, inc, load

mover = load("house_move", "house-move.py")

# The tree every case starts from: two source folders of one library, a test beside its
# fixture, shipped code built from tests/, and a benchmark folder with its own CMake list.
TREE = {
    "a/CMakeLists.txt": "vor_library(vor_a DIRS a/one a/two a/headers DEPS vor_b)\n",
    "a/one/A.h": "#pragma once\n",
    "a/one/Helper.h": "#pragma once\n",
    "a/one/A.cpp": inc("a/one/A.h") + inc("Helper.h"),
    "a/one/Other.cpp": inc("A.h"),
    "a/two/B.cpp": (inc("a/one/A.h") + inc("messages/login.rec.h") + "#include <a/one/A.h>\n"
                    + "// #include \"a/one/A.h\"\n" + 'const char* s = "#include \\"a/one/A.h\\"";\n'),
    "a/headers/Only.h": inc("../one/A.h"),
    "messages/M.h": "",
    "tests/a/CMakeLists.txt": "vor_test(test_a DIRS tests/a/one LIBS vor_a)\n",
    "tests/a/one/ATest.cpp": inc("a/one/A.h") + inc("Fixture.h"),
    "tests/a/one/Fixture.h": inc("a/one/Helper.h"),
    "tests/support/P.cpp": inc("tests/support/P.h"),
    "tests/support/P.h": "",
    "tests/support/p.cmake": "add_library(p STATIC ${PROJECT_SOURCE_DIR}/tests/support/P.cpp)\n",
    "app/CMakeLists.txt": "include(${PROJECT_SOURCE_DIR}/tests/support/p.cmake)\n",
    "bench/b/CMakeLists.txt": ("vor_bench(b SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/B.cpp)\n"
                               "vor_bench(c SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/C.cpp)\n"),
    "bench/b/B.cpp": inc("a/one/A.h"),
    "bench/b/C.cpp": "",
}

MOVES = """
# the class goes, its helper stays
a/one/A.h -> a/core/A.h
a/one/A.cpp   ->   a/core/A.cpp
a/two/B.cpp -> a/three/B.cpp
tests/a/one/ATest.cpp -> tests/a/core/ATest.cpp
tests/a/one/Fixture.h -> tests/a/core/Fixture.h
tests/support/P.cpp -> peers/P.cpp
tests/support/P.h -> peers/P.h
tests/support/p.cmake -> peers/p.cmake
bench/b/B.cpp -> bench/x/b/B.cpp
bench/b/CMakeLists.txt -> bench/x/b/CMakeLists.txt
"""


class Mover(TreeCase):
    def setUp(self):
        if not shutil.which("git"):
            self.skipTest("git is not installed")
        self.t = self.tree(TREE, git=True)
        self.list = os.path.join(self.t.root, "moves.txt")
        with open(self.list, "w") as f:
            f.write(MOVES)

    def move(self, *options, moves=None):
        if moves is not None:
            with open(self.list, "w") as f:
                f.write(moves)
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = mover.main(["--repo", self.t.root, *options, self.list])
        return code, out.getvalue(), err.getvalue()

    def read(self, path):
        with open(os.path.join(self.t.root, path)) as f:
            return f.read()

    def status(self):
        return subprocess.run(["git", "-C", self.t.root, "status", "--porcelain"], capture_output=True,
                              text=True).stdout

    def test_moves_and_what_points_at_them(self):
        code, out, _ = self.move()
        self.assertEqual(code, 0, out)
        self.assertIn("R  a/one/A.h -> a/core/A.h", self.status())
        cases = {
            # a relative include the move broke names the file from the root; one it did not, stays
            "a/core/A.cpp": inc("a/core/A.h") + inc("a/one/Helper.h"),
            "a/one/Other.cpp": inc("a/core/A.h"),
            "a/headers/Only.h": inc("a/core/A.h"),
            # generated headers, system headers, comments and strings are not include lines of ours
            "a/three/B.cpp": TREE["a/two/B.cpp"].replace(inc("a/one/A.h"), inc("a/core/A.h"), 1),
            "tests/a/core/ATest.cpp": inc("a/core/A.h") + inc("Fixture.h"),
            "tests/a/core/Fixture.h": inc("a/one/Helper.h"),
            "peers/P.cpp": inc("peers/P.h"),
            "bench/x/b/B.cpp": inc("a/core/A.h"),
            # folder lists: the emptied folder leaves, the new ones follow the folder they came from,
            # a folder that never had sources stays
            "a/CMakeLists.txt": "vor_library(vor_a DIRS a/one a/core a/three a/headers DEPS vor_b)\n",
            "tests/a/CMakeLists.txt": "vor_test(test_a DIRS tests/a/core LIBS vor_a)\n",
            "peers/p.cmake": "add_library(p STATIC ${PROJECT_SOURCE_DIR}/peers/P.cpp)\n",
            "app/CMakeLists.txt": "include(${PROJECT_SOURCE_DIR}/peers/p.cmake)\n",
            # a list that moved with its file keeps its own path; one left behind reaches out from the root
            "bench/x/b/CMakeLists.txt": ("vor_bench(b SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/B.cpp)\n"
                                         "vor_bench(c SOURCES ${PROJECT_SOURCE_DIR}/bench/b/C.cpp)\n"),
        }
        for path, text in cases.items():
            with self.subTest(path):
                self.assertEqual(self.read(path), text)

    def test_a_folder_that_keeps_sources_stays_listed_once(self):
        moves = "a/one/A.cpp -> a/core/A.cpp\na/two/B.cpp -> a/core/B.cpp\n"
        self.assertEqual(self.move(moves=moves)[0], 0)
        self.assertEqual(self.read("a/CMakeLists.txt"), "vor_library(vor_a DIRS a/one a/core a/headers DEPS vor_b)\n")

    def test_a_dry_run_changes_nothing(self):
        before = self.status()
        code, out, _ = self.move("--dry-run")
        self.assertEqual((code, self.status()), (0, before))
        self.assertIn("move a/one/A.h -> a/core/A.h\n", out)
        self.assertIn("would rewrite a/core/A.cpp: 2\n", out)
        self.assertIn("would rewrite a/CMakeLists.txt: 2\n", out)

    def test_a_branch_that_still_names_old_paths(self):
        self.assertEqual(self.move()[0], 0)
        # A file written on a branch before the move came in.
        self.t.write("a/one/Late.cpp", inc("a/one/A.h") + inc("A.h") + inc("Helper.h"))
        code, out, _ = self.move("--includes-only")
        self.assertEqual(code, 0, out)
        self.assertEqual(self.read("a/one/Late.cpp"), inc("a/core/A.h") + inc("a/core/A.h") + inc("Helper.h"))

    def test_lists_it_refuses(self):
        cases = {
            "a file that is not there": ("a/one/Nope.h -> a/core/Nope.h\n", "not a tracked file: a/one/Nope.h"),
            "a target that exists": ("a/one/A.h -> a/one/Helper.h\n", "already there: a/one/Helper.h"),
            "a file moved twice": ("a/one/A.h -> a/x/A.h\na/one/A.h -> a/y/A.h\n", "moved twice: a/one/A.h"),
            "two files to one place": ("a/one/A.h -> a/x/A.h\na/one/Helper.h -> a/x/A.h\n",
                                       "two files moved to: a/x/A.h"),
            "a line without an arrow": ("a/one/A.h a/x/A.h\n", "line 1: not `old -> new`"),
            "a path outside": ("a/one/A.h -> ../A.h\n", "line 1: a path outside the repository"),
        }
        before = self.status()
        for name, (moves, fault) in cases.items():
            with self.subTest(name):
                code, _, err = self.move(moves=moves)
                self.assertEqual(code, 2)
                self.assertIn(fault, err)
                self.assertIn("nothing changed", err)
                self.assertEqual(self.status(), before)


if __name__ == "__main__":
    unittest.main()
