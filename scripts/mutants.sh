#!/usr/bin/env bash
# Does a test notice each rule broken? Plants every mutation of the rule lists, one at a time, in a scratch
# clone of the committed HEAD, rebuilds the named test executable, runs it whole and expects it to fail.
# A developer's tool, too slow for CI.
# Usage: scripts/mutants.sh [--check] [LIST...] [--only ID...]   (no LIST: every tests/mutants/*.txt)
# --check builds nothing: it names each line whose mutation no longer changes its file in the working tree
# (code moved), so the line can be mended; exit 1 when there is one.
# A list line is "id|test target|file|sed expression" or "id|target|file|perl:EXPR" (a whole-file perl -0pi),
# after a "# ..." line naming the rule. A mutation nobody could notice stays in the list as a comment,
# "# equivalent: id|target|file|expr: why", and is not run.
# Prints caught / MISSED / did not apply / does not build per line and "caught N/M" last; exit 1 unless all
# are caught. A test executable stops at its first failure, runs its slowest tests last, and counts as
# caught when it hangs (runs past MUT_TIMEOUT seconds; by default five times its unmutated run, at least
# a minute). MUT_J sets the build's parallel jobs (default 8); the scratch tree is
# ${XDG_CACHE_HOME:-~/.cache}/vor-mut, so parallel runs each want an XDG_CACHE_HOME of their own.
# The mutants build optimised as the tests do but without debug information (build/mut): linking a test
# executable is most of a mutant's cost, and a build of the same flags in the working tree warms ccache.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
lists=(); want=" "; check=0
while [ $# -gt 0 ]; do
    case "$1" in
        --check) check=1; shift ;;
        --only) shift; want=" $* "; break ;;
        *) lists+=("$(realpath "$1")"); shift ;;
    esac
done
[ ${#lists[@]} -gt 0 ] || lists=("$root"/tests/mutants/*.txt)
# The lists are read from copies taken now: a list edited during the run would shift the lines read.
copies=$(mktemp -d); trap 'rm -rf "$copies"' EXIT
for i in "${!lists[@]}"; do cp "${lists[$i]}" "$copies/$i.txt" && lists[$i]="$copies/$i.txt"; done

if [ "$check" = 1 ]; then
    scratch=$(mktemp); stale=0
    for list in "${lists[@]}"; do
        while IFS='|' read -r id target file expr; do
            case "$id" in ''|\#*) continue ;; esac
            [ "$want" = " " ] || [[ "$want" == *" $id "* ]] || continue
            if [ ! -f "$root/$file" ]; then echo "[$id] no file $file"; stale=$((stale+1)); continue; fi
            cp "$root/$file" "$scratch"
            case "$expr" in perl:*) perl -0pi -e "${expr#perl:}" "$scratch" 2>/dev/null ;; *) sed -i "$expr" "$scratch" 2>/dev/null ;; esac
            if cmp -s "$root/$file" "$scratch"; then echo "[$id] does not apply to $file"; stale=$((stale+1)); fi
        done < "$list"
    done
    rm -f "$scratch"
    echo "lines that no longer apply: $stale"
    [ "$stale" -eq 0 ]; exit
fi

w=${XDG_CACHE_HOME:-$HOME/.cache}/vor-mut
mkdir -p "$w"
if [ ! -d "$w/p/.git" ]; then git clone -q "$root" "$w/p" || exit 2; fi
git -C "$w/p" fetch -q "$root" HEAD && git -C "$w/p" checkout -q -f FETCH_HEAD && git -C "$w/p" clean -qfd || exit 2
export CCACHE_BASEDIR=$w CCACHE_NOHASHDIR=1
cd "$w/p"
# Each mutant relinks its test executable: mold makes that far faster than the default linker.
ld=(); command -v mold >/dev/null 2>&1 && ld=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold)
[ -f build/mut/build.ninja ] || cmake -S . -B build/mut -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DVOR_BENCH=OFF \
    "${ld[@]}" >/dev/null 2>"$w/cfg.err" || { echo "configure failed: $w/cfg.err"; exit 2; }

files=$w/p/build/mut/test-files; mkdir -p "$files/tmp"
# Per target, found when it first builds: its executable, the tests that may run last and the hang limit.
declare -A exes slows limits
total=0; caught=0; head=$(git rev-parse --short HEAD)
# The environment CTest gives every test: its files stay in the build tree.
run_tests() {
    ( cd "$(dirname "$exe")" && VORTHANE_DATA_ROOT="$files" TMPDIR="$files/tmp" TEST_TMPDIR="$files/tmp/" \
        timeout "$limit" "./$(basename "$exe")" --gtest_brief=1 --gtest_fail_fast "$@" )
}
for list in "${lists[@]}"; do
    while IFS='|' read -r id target file expr; do
        case "$id" in ''|\#*) continue ;; esac
        [ "$want" = " " ] || [[ "$want" == *" $id "* ]] || continue
        total=$((total+1))
        # Each target builds unmutated once; later mutants rebuild the restored file in their own build.
        if [ -z "${exes[$target]:-}" ]; then
            if ! cmake --build build/mut --target "$target" -j"${MUT_J:-8}" >"$w/base.log" 2>&1; then
                echo "[$id] base build of $target failed: $w/base.log"; continue
            fi
            exe=$(find build/mut/tests -type f -name "$target" -perm -u+x | head -1); exes[$target]=$exe
            # Tests that take 200 ms or more unmutated (those waiting on a real clock) run only once the rest
            # pass: nearly every mutant fails long before them. Timed once per HEAD, kept beside the clone.
            if [ ! -f "$w/slow.$head.$target" ]; then
                limit=300; start=$SECONDS
                run_tests --gtest_brief=0 2>/dev/null |
                    sed -nE 's/^\[       OK \] ([^ ]+) \(([0-9]+) ms\)$/\2 \1/p' | awk '$1 >= 200 {print $2}' |
                    paste -sd: >"$w/slow.$head.$target"
                limit=$(( (SECONDS - start) * 5 )); echo $(( limit < 60 ? 60 : limit )) >"$w/limit.$head.$target"
            fi
            slows[$target]=$(cat "$w/slow.$head.$target")
            limits[$target]=${MUT_TIMEOUT:-$(cat "$w/limit.$head.$target" 2>/dev/null || echo 300)}
        fi
        exe=${exes[$target]}; limit=${limits[$target]}; slow=${slows[$target]}
        case "$expr" in perl:*) perl -0pi -e "${expr#perl:}" "$file" 2>/dev/null ;; *) sed -i "$expr" "$file" 2>/dev/null ;; esac
        if git diff --quiet; then echo "[$id] did not apply to $file"; continue; fi
        if ! cmake --build build/mut --target "$target" -j"${MUT_J:-8}" >"$w/$id.build.log" 2>&1; then
            echo "[$id] does not build: plant it again so that it builds"; git checkout -q -- .; continue
        fi
        : >"$w/$id.test.log"
        if if [ -n "$slow" ]; then run_tests --gtest_filter="-$slow" && run_tests --gtest_filter="$slow"
           else run_tests; fi >>"$w/$id.test.log" 2>&1; then
            echo "[$id] MISSED: $target passes with the mutation in $file"
        else
            echo "[$id] caught: $(grep -m1 -E '^\[  FAILED  \]' "$w/$id.test.log" | cut -c1-120)"; caught=$((caught+1))
        fi
        git checkout -q -- .
    done < "$list"
done
echo "caught $caught/$total"
[ "$caught" -eq "$total" ]
