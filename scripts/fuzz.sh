#!/usr/bin/env bash
# Builds the clang fuzz flavour (scripts/build.sh --fuzz) and runs one fuzz target.
# Usage: scripts/fuzz.sh <target> <seconds> [libFuzzer options...]
#   e.g. scripts/fuzz.sh xml 600 -max_len=65536
# Targets are fuzz/targets/*Fuzz.cpp, named as in fuzz/CMakeLists.txt (xml, nrbf, unzip, ...).
# The run starts from fuzz/corpus/<target> and keeps what it finds in build/fuzz/corpus/<target>;
# a crash is written to build/fuzz/findings/<target>/. Copy a reproducer into fuzz/corpus/<target>
# once the reader is mended, so that it stays a test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
    echo "usage: scripts/fuzz.sh <target> <seconds> [libFuzzer options...]" >&2
    exit 2
fi
target="$1"
seconds="$2"
shift 2
build="${VOR_BUILD_DIR:-$root/build/fuzz}"
if [ -z "${VOR_FUZZ_NO_BUILD:-}" ]; then # set it to run a target another build is making
    VOR_BUILD_DIR="$build" "$root/scripts/build.sh" --fuzz "fuzz_$target"
fi

work="$build/corpus/$target"
findings="$build/findings/$target"
scratch="$build/scratch/$target"
mkdir -p "$work" "$findings" "$scratch/data" "$scratch/tmp"
export VORTHANE_DATA_ROOT="$scratch/data" TMPDIR="$scratch/tmp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$work" "$root/fuzz/corpus/$target"
