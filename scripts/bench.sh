#!/usr/bin/env bash
# Builds the Release benchmarks behind the README's table (bench/table.txt), runs them pinned
# and interleaved with repetitions, and writes the table from that one run into README.md.
# Usage: scripts/bench.sh [--no-readme] [--filter <executable regex>] [--repetitions N] [--cores LIST]
#   --no-readme      print the table only
#   --filter REGEX   run only the executables whose name matches (prints, never writes README)
#   --repetitions N  repetitions of each benchmark, at least 5 (default 5); the table shows medians
#   --cores LIST     taskset's core list (default: the last four, core 0 left to the system)
# VOR_BUILD_DIR (default build/release) as for scripts/build.sh; VOR_JOBS (default 4): the build's jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
table_file="$root/bench/table.txt"
build="$(realpath -m "${VOR_BUILD_DIR:-$root/build/release}")"
results="$build/bench-results"

readme=yes
filter=""
repetitions=5
cores=""
while [ $# -gt 0 ]; do
    case "$1" in
        --no-readme) readme=no; shift ;;
        --filter) filter="${2:?--filter needs a regex}"; readme=no; shift 2 ;;
        --repetitions) repetitions="${2:?--repetitions needs a count}"; shift 2 ;;
        --cores) cores="${2:?--cores needs a list}"; shift 2 ;;
        *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if ! [[ "$repetitions" =~ ^[0-9]+$ ]] || [ "$repetitions" -lt 5 ]; then
    echo "bench.sh: a median wants at least 5 repetitions" >&2
    exit 2
fi

count="$(nproc)"
if [ -z "$cores" ]; then
    # The last four cores: clear of core 0, which the system's interrupts favour.
    if [ "$count" -ge 5 ]; then cores="$((count - 4))-$((count - 1))"
    elif [ "$count" -ge 2 ]; then cores="1-$((count - 1))"
    else cores="0"; fi
fi

plan="$(python3 "$root/scripts/bench_table.py" plan "$table_file" --filter "$filter")"
if [ -z "$plan" ]; then
    echo "bench.sh: no executable of the table matches '$filter'" >&2
    exit 2
fi
executables=($(cut -f1 <<<"$plan"))

VOR_BUILD_DIR="$build" "$root/scripts/build.sh" --release "-j${VOR_JOBS:-4}" "${executables[@]}"

mkdir -p "$results"
load_before="$(uptime | sed 's/.*load average: //')"
started=$SECONDS
failed=()
while IFS=$'\t' read -r exe benchmarks flags; do
    binary="$(find "$build/bench" -type f -name "$exe" -perm -u+x | head -n1)"
    rm -f "$results/$exe.json"
    if [ -z "$binary" ]; then
        echo "bench.sh: $exe was not built" >&2
        failed+=("$exe")
        continue
    fi
    echo "bench.sh: $exe ($((SECONDS - started)) s so far)"
    # From the results folder, so that whatever a benchmark leaves in its working folder stays
    # out of the source tree.
    # shellcheck disable=SC2086 # the table's flags are separate words
    if ! (cd "$results" && taskset -c "$cores" "$binary" --benchmark_filter="$benchmarks" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$exe.json" --benchmark_out_format=json $flags \
        >"$results/$exe.log" 2>&1); then
        echo "bench.sh: $exe failed, see $results/$exe.log" >&2
        failed+=("$exe")
    fi
done <<<"$plan"
load_after="$(uptime | sed 's/.*load average: //')"
elapsed=$((SECONDS - started))

note="One run of \`scripts/bench.sh\` on $(date -u +%Y-%m-%d): $count cores, pinned to cores $cores,"
note+=" medians of $repetitions interleaved repetitions; load average (1, 5, 15 min) $load_before before"
note+=" the run, $load_after after it ($((elapsed / 60)) min $((elapsed % 60)) s)."
args=(table "$table_file" "$results" --filter "$filter" --note "$note")
if [ ${#failed[@]} -gt 0 ]; then
    echo "bench.sh: failed: ${failed[*]}; README.md left as it was" >&2
    readme=no
fi
[ "$readme" = yes ] && args+=(--readme "$root/README.md")
status=0
python3 "$root/scripts/bench_table.py" "${args[@]}" || status=$?
if [ "$readme" = yes ] && [ "$status" -eq 0 ]; then
    echo "bench.sh: README.md's table written"
fi
[ ${#failed[@]} -gt 0 ] && status=1
exit "$status"
