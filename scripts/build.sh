#!/usr/bin/env bash
# Configures (once) and builds. Usage: scripts/build.sh [--asan|--tsan|--release] [ninja targets...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour=default
cmake_args=()
case "${1:-}" in
    # Benchmarks say nothing under a sanitizer: those flavours leave them out.
    --asan) flavour=asan; cmake_args+=(-DVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOR_BENCH=OFF); shift ;;
    --tsan) flavour=tsan; cmake_args+=(-DVOR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOR_BENCH=OFF); shift ;;
    --release) flavour=release; cmake_args+=(-DCMAKE_BUILD_TYPE=Release); shift ;;
esac
build="${VOR_BUILD_DIR:-$root/build/$flavour}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja "${cmake_args[@]}" >/dev/null
fi
ln -sfn "$build/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
cmake --build "$build" -- "$@"
