#!/usr/bin/env python3
"""The shape of the house, read from the code's own #include lines.

    scripts/house.py [--repo DIR] [--brief]

Every C/C++ source outside tests/, bench/ and fuzz/ is read for its `#include "..."` lines (system
headers in <...> are not ours). Each file belongs to its folder one level below the top folders (a
file directly in a top folder belongs to that folder; so the battle's units room, battle/units/...,
counts as one folder). The script prints

  - each cycle of the folder graph: a strongly connected component, with every include between
    its folders (from file:line -> to file),
  - each folder outside tests/ and data/ that holds more than 80 sources directly,
  - each include (and each build-file reference) from shipped code into tests/,

and exits 1 when it found any of them, 0 when the house is in shape, 2 on bad usage.

An include resolves as the compiler resolves it: first against the including file's folder, then
against the repository root. One that names no file of a folder that exists (the records generated
into the build tree, "messages/x.rec.h") belongs to that folder and is counted as generated; one
that names no folder of ours is left out and said.
--brief leaves out the file-by-file includes of each cycle.
"""

import argparse
import os
import posixpath
import re
import subprocess
import sys

MAX_SOURCES = 80
TEST_TREES = ("tests", "bench", "fuzz")  # their includes are not read
UNCOUNTED_TREES = ("tests", "data")  # their folders may be as large as they like
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx")
SKIPPED_DIRS = (".git",)


def is_source(path):
    name = path[:-3] if path.endswith(".in") else path  # a configured template is a source too
    return name.endswith(SOURCE_SUFFIXES)


def under(path, trees):
    return any(path == t or path.startswith(t + "/") for t in trees)


def folder_of(path):
    """The folder one level below the top folders that a file belongs to."""
    parts = path.split("/")[:-1]  # battle/units/ships/... is battle/units: the units room is one
    if not parts:
        return "."
    return "/".join(parts[:2])


def list_files(repo):
    """Repository-relative paths: what git tracks or would track when repo is the top of a
    checkout, else every file below repo."""
    try:
        top = subprocess.run(["git", "-C", repo, "rev-parse", "--show-toplevel"], check=True,
                             capture_output=True, text=True).stdout.strip()
        if os.path.realpath(top) != os.path.realpath(repo):
            raise OSError("not the top of a checkout")
        out = subprocess.run(
            ["git", "-C", repo, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout
        files = [f for f in out.decode("utf-8", "surrogateescape").split("\0") if f]
        # A file deleted in the working tree (or moved by an uncommitted git mv) is gone.
        return sorted({f for f in files if os.path.isfile(os.path.join(repo, f))})
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for top, dirs, names in os.walk(repo):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for n in names:
            files.append(posixpath.relpath(os.path.join(top, n), repo).replace(os.sep, "/"))
    return sorted(files)


_IDENT = re.compile(r"[A-Za-z0-9_]")
_DIRECTIVE = re.compile(r"#[ \t]*(include|if|ifdef|ifndef|elif|else|endif)\b[ \t]*(.*)")
_QUOTED = re.compile(r'"([^"\n]*)"')


def directives(text):
    """(line, name, rest of line) of the preprocessor lines that matter here, comments and string
    literals (raw ones too) passed over, so an include in a comment or a literal is not read."""
    found = []
    i, n, line = 0, len(text), 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            at_line_start = True
            i += 1
        elif c in " \t\r\f\v":
            i += 1
        elif c == "\\" and text.startswith("\n", i + 1):  # a spliced line
            line += 1
            i += 2
        elif text.startswith("//", i):
            j = text.find("\n", i)
            while j > 0 and text.endswith("\\", i, j - (text[j - 1] == "\r")):  # spliced: still the comment
                line += 1
                j = text.find("\n", j + 1)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "#" and at_line_start:
            at_line_start = False
            m = _DIRECTIVE.match(text, i)
            if m:
                found.append((line, m.group(1), m.group(2)))
            i += 1  # the rest of the line is lexed as usual: its strings and comments too
        elif c == '"' or (c == "'" and not _in_number(text, i)):
            i = _skip_quoted(text, i, c)
            at_line_start = False
        elif c == "R" and text.startswith('"', i + 1) and _raw_prefix(text, i):
            open_paren = text.find("(", i + 2)
            if open_paren < 0:
                i += 1
                continue
            delimiter = ")" + text[i + 2:open_paren] + '"'
            j = text.find(delimiter, open_paren + 1)
            j = n if j < 0 else j + len(delimiter)
            line += text.count("\n", i, j)
            i = j
            at_line_start = False
        else:
            at_line_start = False
            i += 1
    return found


def _raw_prefix(text, i):
    """True when the R at i opens a raw string literal (R, u8R, uR, UR, LR), not an identifier."""
    start = i
    while start > 0 and _IDENT.match(text[start - 1]):
        start -= 1
    return text[start:i + 1] in ("R", "u8R", "uR", "UR", "LR")


def _in_number(text, i):
    """True when the quote at i is a digit separator (1'000'000), not a character literal (u8'x')."""
    start = i
    while start > 0 and (_IDENT.match(text[start - 1]) or text[start - 1] in ".'"):
        start -= 1
    return start < i and text[start].isdigit()


def _skip_quoted(text, i, quote):
    j = i + 1
    while j < len(text):
        c = text[j]
        if c == "\\":
            j += 2
            continue
        if c == quote:
            return j + 1
        if c == "\n":  # an unterminated literal ends with its line
            return j
        j += 1
    return j


def quoted_includes(text):
    """(line, path) of each `#include "path"` that a compiler could see: includes inside an
    `#if 0` branch are dead; every other condition may hold in some build, so both branches count."""
    result = []
    stack = []  # per open #if: True while its current branch is dead
    for line, name, rest in directives(text):
        if name in ("if", "ifdef", "ifndef"):
            stack.append(name == "if" and rest.split("//")[0].split("/*")[0].strip() == "0")
        elif name in ("elif", "else"):
            if stack:
                stack[-1] = False
        elif name == "endif":
            if stack:
                stack.pop()
        elif name == "include" and not any(stack):
            m = _QUOTED.match(rest)
            if m:
                result.append((line, m.group(1)))
    return result


def resolve(including, target, files, folders):
    """The repository path an include names, or None. A path outside the tree is not ours."""
    here = posixpath.dirname(including)
    for candidate in (posixpath.join(here, target), target):
        p = posixpath.normpath(candidate)
        if p.startswith("../") or p == ".." or posixpath.isabs(p):
            continue
        if p in files:
            return p
    p = posixpath.normpath(target)
    if posixpath.dirname(p) in folders:
        return p  # generated into the build tree, under the name of one of our folders
    return None


_CMAKE_TEST_PATH = re.compile(r"\$\{(?:PROJECT|CMAKE)_SOURCE_DIR\}/(tests/[^\s)\"';]+)")


def cmake_reaches_into_tests(text):
    """(line, path) of each path under tests/ that a build file names through the source root."""
    hits = []
    for number, raw in enumerate(text.splitlines(), 1):
        code = raw.split("#", 1)[0]
        hits.extend((number, m.group(1)) for m in _CMAKE_TEST_PATH.finditer(code))
    return hits


def strongly_connected(nodes, edges):
    """Tarjan's components, iterative; each component sorted, the list sorted."""
    index, low, on_stack, stack, comps = {}, {}, set(), [], []
    counter = 0
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                comps.append(sorted(comp))
    return sorted(comps)


class House:
    """What the checker reads from a tree: the includes between folders and the folder sizes."""

    def __init__(self, repo):
        self.repo = repo
        self.files = list_files(repo)
        file_set = set(self.files)
        folders = set()
        for f in self.files:
            d = posixpath.dirname(f)
            while d and d not in folders:
                folders.add(d)
                d = posixpath.dirname(d)
        self.includes = []  # (from file, line, to file)
        self.unresolved = []  # (from file, line, text)
        self.into_tests = []  # (from file, line, to path)
        self.generated = {}  # folder -> headers included there that only the build writes
        for f in self.files:
            if under(f, TEST_TREES):
                continue
            if is_source(f):
                for line, target in quoted_includes(self._read(f)):
                    to = resolve(f, target, file_set, folders)
                    if to is None:
                        self.unresolved.append((f, line, target))
                        continue
                    self.includes.append((f, line, to))
                    if to not in file_set:
                        self.generated.setdefault(posixpath.dirname(to), set()).add(to)
                    if under(to, ("tests",)):
                        self.into_tests.append((f, line, to))
            elif posixpath.basename(f) == "CMakeLists.txt" or f.endswith(".cmake"):
                self.into_tests.extend((f, line, p) for line, p in cmake_reaches_into_tests(self._read(f)))
        self.edges = {}  # folder -> {folder -> [(from, line, to)]}
        for f, line, to in self.includes:
            a, b = folder_of(f), folder_of(to)
            if a != b:
                self.edges.setdefault(a, {}).setdefault(b, []).append((f, line, to))
        nodes = set(self.edges) | {b for targets in self.edges.values() for b in targets}
        self.cycles = [c for c in strongly_connected(nodes, self.edges) if len(c) > 1]
        counts = {}
        for f in self.files:
            if is_source(f) and not under(f, UNCOUNTED_TREES):
                d = posixpath.dirname(f) or "."
                counts[d] = counts.get(d, 0) + 1
        self.big = sorted(((d, n) for d, n in counts.items() if n > MAX_SOURCES), key=lambda x: (-x[1], x[0]))

    def _read(self, f):
        with open(os.path.join(self.repo, f), "rb") as fh:
            return fh.read().decode("utf-8", "replace")

    def faults(self):
        return bool(self.cycles or self.big or self.into_tests)

    def report(self, brief, out):
        w = out.write
        read = sum(1 for f in self.files if is_source(f) and not under(f, TEST_TREES))
        w(f"read {read} sources, {len(self.includes)} includes, {len(self.edges)} folders that include others\n")
        if not self.cycles:
            w("cycles: none\n")
        for k, comp in enumerate(self.cycles, 1):
            inner = [(a, b, self.edges[a][b]) for a in comp for b in comp if b in self.edges.get(a, {})]
            inner.sort(key=lambda e: (-len(e[2]), e[0], e[1]))
            w(f"cycle {k}: {len(comp)} folders, {sum(len(x) for _, _, x in inner)} includes: {' '.join(comp)}\n")
            for a, b, incs in inner:
                w(f"  {a} -> {b}: {len(incs)}\n")
                if not brief:
                    for f, line, to in sorted(incs):
                        w(f"    {f}:{line} -> {to}\n")
        if not self.big:
            w(f"folders over {MAX_SOURCES} sources: none\n")
        for d, n in self.big:
            w(f"folder over {MAX_SOURCES} sources: {d}: {n}\n")
        if not self.into_tests:
            w("into tests/: none\n")
        for f, line, to in sorted(self.into_tests):
            w(f"into tests/: {f}:{line} -> {to}\n")
        for d, headers in sorted(self.generated.items()):
            w(f"generated (not in the tree): {d}/: {len(headers)} headers\n")
        for f, line, target in sorted(self.unresolved):
            w(f"not found (left out): {f}:{line} \"{target}\"\n")


def main(argv):
    ap = argparse.ArgumentParser(description="Checks the folder shape of the house from its #include lines.")
    ap.add_argument("--repo", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                    help="the tree to read (default: this script's repository)")
    ap.add_argument("--brief", action="store_true", help="per cycle, folder pairs and counts only")
    args = ap.parse_args(argv)
    if not os.path.isdir(args.repo):
        print(f"house: not a folder: {args.repo}", file=sys.stderr)
        return 2
    house = House(args.repo)
    house.report(args.brief, sys.stdout)
    return 1 if house.faults() else 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except BrokenPipeError:  # the reader (head, less) has seen enough
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        sys.exit(1)
