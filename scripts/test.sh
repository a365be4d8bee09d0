#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# Usage: scripts/test.sh [--asan|--tsan|--release] [--label L] [extra ctest arguments...]
#   --label L builds only the test executables labelled L (and the programs they start) and runs
#   their tests: the sanitizer stages use it ("sanitize" for ASan+UBSan, "tsan" for TSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
flavour=default
flag=()
case "${1:-}" in
    --asan|--tsan|--release) flag=("$1"); flavour="${1#--}"; shift ;;
esac
targets=()
label=()
if [ "${1:-}" = "--label" ]; then
    # A test that starts a program depends on it in its own CMakeLists, so a label builds only
    # what its tests need (the network tests under TSan need none of the client above them).
    targets=("tests_$2")
    label=(-L "$2")
    shift 2
fi
build="${VOR_BUILD_DIR:-$root/build/$flavour}"
VOR_BUILD_DIR="$build" "$root/scripts/build.sh" "${flag[@]}" "${targets[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "${label[@]}" "$@"
