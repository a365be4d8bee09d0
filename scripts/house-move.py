#!/usr/bin/env python3
"""Moves files of the house and keeps the build pointing at them.

    scripts/house-move.py [--repo DIR] [--dry-run] [--includes-only] MOVES

MOVES lists one move a line, `old/path -> new/path` (repository-relative; blank lines and lines
starting with # are skipped). The script

  1. checks the whole list first: every old path is a tracked file, no new path exists or is named
     twice, no file is moved twice; on any fault it says which and changes nothing (exit 2);
  2. moves each file with `git mv`;
  3. rewrites the `#include "..."` lines of every source, tests, benchmarks and fuzz targets
     included: an include that named a moved file (or that a moved file made with a path relative
     to its old folder) names the file's new path from the repository root; one that still finds
     the same file, as the compiler looks (the including folder first, then the root), is kept;
  4. rewrites the CMake files: a moved file named by its path (`${PROJECT_SOURCE_DIR}/a/b.cpp`,
     `${CMAKE_CURRENT_SOURCE_DIR}/b.cpp`) takes its new path, and in a folder list (`DIRS a/b c/d ...`) each folder that gave up
     sources to new folders is followed by them, and a folder left with no sources leaves the list.

--includes-only skips the checks and the moves and rewrites includes and CMake files only, for a
branch that still names the old paths after the moves came in (its own files at old paths are not
moved). --dry-run says what would change and changes nothing. Exit 0 when done, 2 on a bad list.
"""

import argparse
import importlib.util
import os
import posixpath
import re
import subprocess
import sys

_found = importlib.util.spec_from_file_location("house", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                      "house.py"))
house = importlib.util.module_from_spec(_found)
_found.loader.exec_module(house)

COMPILED = (".c", ".cc", ".cpp", ".cxx")  # what a folder list globs
_MOVE = re.compile(r"^\s*(\S+)\s*->\s*(\S+)\s*$")


def read_moves(text):
    """[(old, new)] and the faults of the list's own lines."""
    moves, faults = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        m = _MOVE.match(line)
        if not m:
            faults.append(f"line {number}: not `old -> new`: {line.strip()}")
            continue
        old, new = (posixpath.normpath(p) for p in m.groups())
        if any(p.startswith("../") or p == ".." or posixpath.isabs(p) for p in (old, new)):
            faults.append(f"line {number}: a path outside the repository: {line.strip()}")
            continue
        moves.append((old, new))
    return moves, faults


def check_moves(moves, tracked, existing):
    faults = []
    seen_old, seen_new = set(), set()
    for old, new in moves:
        if old not in tracked:
            faults.append(f"not a tracked file: {old}")
        if old in seen_old:
            faults.append(f"moved twice: {old}")
        if new in seen_new:
            faults.append(f"two files moved to: {new}")
        if new in existing and new not in {o for o, _ in moves}:
            faults.append(f"already there: {new}")
        seen_old.add(old)
        seen_new.add(new)
    return faults


def resolve(including, spelling, files):
    """The file a quoted include finds from `including`, as the compiler looks, or None."""
    for candidate in (posixpath.join(posixpath.dirname(including), spelling), spelling):
        p = posixpath.normpath(candidate)
        if not p.startswith("../") and p in files:
            return p
    return None


_INCLUDE_PATH = re.compile(r'(#[ \t]*include[ \t]*")([^"\n]*)(")')


def rewrite_includes(text, path_now, path_before, before, after, mapping):
    """The text with its include lines pointed at the moved files, and how many it changed.
    `before`/`after` are the file sets before and after the moves; the file now at `path_now`
    stood at `path_before`."""
    lines = text.split("\n")
    changed = 0
    for line_number, spelling in house.quoted_includes(text):
        target = resolve(path_before, spelling, before)
        if target is None:
            continue  # generated, a system header in quotes, or not ours: left as it is
        target = mapping.get(target, target)
        if resolve(path_now, spelling, after) == target:
            continue
        i = line_number - 1
        new_line, n = _INCLUDE_PATH.subn(lambda m: m.group(1) + target + m.group(3), lines[i], count=1)
        if n:
            lines[i] = new_line
            changed += 1
    return "\n".join(lines), changed


_CALL = re.compile(r"\b(\w+)\s*\(")


def cmake_calls(text):
    """(start, end) of each command's argument text, parentheses balanced, comments passed over."""
    spans = []
    i = 0
    while True:
        m = _CALL.search(text, i)
        if not m:
            return spans
        line_start = text.rfind("\n", 0, m.start()) + 1
        if "#" in text[line_start:m.start()]:
            i = text.find("\n", m.end())
            if i < 0:
                return spans
            continue
        depth, j = 1, m.end()
        while j < len(text) and depth:
            c = text[j]
            if c == '"':
                j += 1
                while j < len(text) and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                j += 1
                continue
            if c == "#":
                nl = text.find("\n", j)
                j = len(text) if nl < 0 else nl
                continue
            depth += c == "("
            depth -= c == ")"
            j += 1
        spans.append((m.end(), j - 1))
        i = j


_PATH = re.compile(r"\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR)\}/([^\s)\"';$]+)")


def rewrite_cmake(text, mapping, folder_moves, folders, where_before, where_now):
    """The text with moved file paths and folder lists brought up to date, and how many changed.
    folder_moves: old folder -> new folders (in order) that took compiled sources from it;
    folders: (before, after), the folders that hold compiled sources before and after the moves;
    where_before/where_now: the folder of this CMake file before and after the moves."""
    changed = 0

    def file_path(m):
        nonlocal changed
        base = where_before if m.group(1) == "CMAKE_CURRENT_SOURCE_DIR" else ""
        old = posixpath.normpath(posixpath.join(base, m.group(2)))
        moved = mapping.get(old)
        here_moved = m.group(1) == "CMAKE_CURRENT_SOURCE_DIR" and where_before != where_now
        if moved is None and not here_moved:
            return m.group(0)
        new = moved or old
        if m.group(1) == "CMAKE_CURRENT_SOURCE_DIR" and (new + "/").startswith(where_now + "/" if where_now else ""):
            spelled = "${CMAKE_CURRENT_SOURCE_DIR}/" + posixpath.relpath(new, where_now or ".")
        else:
            spelled = "${PROJECT_SOURCE_DIR}/" + new
        changed += spelled != m.group(0)
        return spelled

    text = _PATH.sub(file_path, text)
    out, last = [], 0
    for start, end in cmake_calls(text):
        args = text[start:end]
        if not re.search(r"\bDIRS\b", args):
            continue
        new_args, n = _rewrite_dirs(args, folder_moves, folders)
        if n:
            out.append(text[last:start])
            out.append(new_args)
            last = end
            changed += n
    out.append(text[last:])
    return "".join(out), changed


_KEYWORD = re.compile(r"^[A-Z][A-Z_]*$")


def _rewrite_dirs(args, folder_moves, folders):
    """Rewrites the folder list after each DIRS keyword of one command."""
    folders_before, folders_after = folders
    tokens = re.split(r"(\s+)", args)
    listed = {t for t in tokens if t.strip()}
    result, in_dirs, changed = [], False, 0
    for t in tokens:
        if not t.strip():
            result.append(t)
            continue
        if _KEYWORD.match(t):
            in_dirs = t == "DIRS"
            result.append(t)
            continue
        emptied = t in folders_before and t not in folders_after
        if not in_dirs or (t not in folder_moves and not emptied):
            result.append(t)
            continue
        replacement = [] if emptied else [t]
        for new in folder_moves.get(t, []):
            if new not in listed:
                replacement.append(new)
                listed.add(new)
        if replacement != [t]:
            changed += 1
        if replacement:
            result.append(" ".join(replacement))
        elif result and not result[-1].strip():
            result.pop()  # the folder and the space before it go
    return "".join(result), changed


def git(repo, *args):
    return subprocess.run(["git", "-C", repo, *args], check=True, capture_output=True, text=True).stdout


def main(argv):
    ap = argparse.ArgumentParser(description="Moves files and rewrites the includes and CMake lists that name them.")
    ap.add_argument("moves", help="the move list, one `old -> new` a line")
    ap.add_argument("--repo", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--dry-run", action="store_true", help="say what would change, change nothing")
    ap.add_argument("--includes-only", action="store_true", help="no moves: rewrite includes and CMake files")
    args = ap.parse_args(argv)
    repo = args.repo
    try:
        with open(args.moves, encoding="utf-8") as f:
            moves, faults = read_moves(f.read())
    except OSError as e:
        print(f"house-move: cannot read the move list: {e}", file=sys.stderr)
        return 2
    try:
        tracked = set(git(repo, "ls-files").split("\n")) - {""}
    except (OSError, subprocess.CalledProcessError):
        print(f"house-move: not a git checkout: {repo}", file=sys.stderr)
        return 2
    existing = set(house.list_files(repo))
    mapping = dict(moves)
    if not args.includes_only:
        faults += check_moves(moves, tracked, existing)
    if faults:
        for line in faults:
            print(f"house-move: {line}", file=sys.stderr)
        print("house-move: nothing changed", file=sys.stderr)
        return 2

    if args.includes_only:
        after = existing
        before = (existing - set(mapping.values())) | set(mapping)
        place_before = {new: old for old, new in moves}
    else:
        before = existing
        after = (existing - set(mapping)) | set(mapping.values())
        place_before = {new: old for old, new in moves}
        for old, new in moves:
            if args.dry_run:
                print(f"move {old} -> {new}")
                continue
            os.makedirs(os.path.join(repo, posixpath.dirname(new)) or repo, exist_ok=True)
            git(repo, "mv", old, new)

    def compiled_folders(files):
        return {posixpath.dirname(f) for f in files if f.endswith(COMPILED)}

    folders = (compiled_folders(before), compiled_folders(after))
    folder_moves = {}
    for old, new in moves:
        if old.endswith(COMPILED) and posixpath.dirname(old) != posixpath.dirname(new):
            targets = folder_moves.setdefault(posixpath.dirname(old), [])
            if posixpath.dirname(new) not in targets:
                targets.append(posixpath.dirname(new))

    total_includes = total_cmake = 0
    for path in sorted(after):
        was = place_before.get(path, path)
        # A dry run reads the files where they still are.
        full = os.path.join(repo, was if args.dry_run and not args.includes_only else path)
        is_cmake = posixpath.basename(path) == "CMakeLists.txt" or path.endswith(".cmake")
        if not (house.is_source(path) or is_cmake) or not os.path.isfile(full):
            continue
        with open(full, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        if is_cmake:
            new_text, n = rewrite_cmake(text, mapping, folder_moves, folders, posixpath.dirname(was),
                                        posixpath.dirname(path))
            total_cmake += n
        else:
            new_text, n = rewrite_includes(text, path, was, before, after, mapping)
            total_includes += n
        if n:
            print(f"{'would rewrite' if args.dry_run else 'rewrote'} {path}: {n}")
            if not args.dry_run:
                with open(os.path.join(repo, path), "w", encoding="utf-8", errors="surrogateescape") as f:
                    f.write(new_text)
    verb = "would move" if args.dry_run else "moved"
    print(f"{verb} {0 if args.includes_only else len(moves)} files; include lines: {total_includes}; "
          f"CMake entries: {total_cmake}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
