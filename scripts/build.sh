#!/usr/bin/env bash
# Configures (once) and builds. Usage: scripts/build.sh [--asan|--tsan|--release|--fuzz] [ninja targets...]
# --fuzz: clang 16 (the first to capture structured bindings) with libFuzzer's coverage, ASan and UBSan, for the fuzz targets (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour=default
cmake_args=()
case "${1:-}" in
    # Benchmarks say nothing under a sanitizer: those flavours leave them out.
    --asan) flavour=asan; cmake_args+=(-DVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOR_BENCH=OFF); shift ;;
    --tsan) flavour=tsan; cmake_args+=(-DVOR_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOR_BENCH=OFF); shift ;;
    --release) flavour=release; cmake_args+=(-DCMAKE_BUILD_TYPE=Release); shift ;;
    --fuzz)
        flavour=fuzz
        sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
        # GCC deallocates by size by default; clang only when asked.
        sanitize+=" -fsized-deallocation"
        cmake_args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16
            "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize"
            "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
            -DVOR_FUZZ=ON -DVOR_TESTS=OFF -DVOR_BENCH=OFF)
        shift ;;
esac
build="${VOR_BUILD_DIR:-$root/build/$flavour}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja "${cmake_args[@]}" >/dev/null
fi
ln -sfn "$build/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
cmake --build "$build" -- "$@"
