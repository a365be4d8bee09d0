#!/usr/bin/env bash
# Runs the client. Builds what it needs (quietly unless the build fails).
#   scripts/run.sh                      the demo of the whole client, the same as --peers
#   scripts/run.sh --offline-battle ... plays the sample offline battle to its result line, recording it
#                                       into build/default/run-data/FightReplay.data
#   scripts/run.sh --replay             plays that recording back to the same result line; these and
#                                       any other arguments go to vorthane
#   scripts/run.sh --peers              starts the loopback peers (platform, game and patch servers)
#                                       and boots vorthane against them with a scripted player:
#                                       logo -> update (the packaged archive and the two sample patches
#                                       on a fresh data folder) -> login -> pre-loading -> main page, where
#                                       the sample script plays the offline battle and quits (exit 0)
# Files go under the build folder, so a try leaves nothing in the home folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOR_BUILD_DIR:-$root/build/default}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! VOR_BUILD_DIR="$build" "$root/scripts/build.sh" vorthane vorthane-peers >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT
data="$build/run-data"
if [[ $# -gt 0 && "$1" != "--peers" ]]; then
    exec "$build/app/vorthane" --data-root "$data" "$@"
fi

work="$data/peers"
mkdir -p "$work"
# The installed patch and copied scripts stay in the persistent folder between runs (the next
# run downloads nothing); when the packaged scripts changed since, start from a fresh one.
stamp="$data/Persistent/.packaged-files.txt"
if [[ -d "$data/Persistent" ]] && ! cmp -s "$stamp" "$root/data/files.txt"; then
    rm -rf "$data/Persistent"
fi
mkdir -p "$data/Persistent"
cp "$root/data/files.txt" "$stamp"
# The peers stop when this script's end closes their standard input, or after two minutes.
coproc PEERS { exec "$build/app/vorthane-peers" --work "$work" --data "$root/data" --seconds 120 \
    >"$work/peers.out" 2>"$work/peers.err"; }
peers=$PEERS_PID
trap 'kill "$peers" 2>/dev/null || true' EXIT
server=""
for _ in $(seq 100); do
    # The peers' output file may not be there yet when they have only just been started.
    server="$(awk '$2 == "platform-server" { print $3 }' "$work/peers.out" 2>/dev/null || true)"
    [[ -n "$server" ]] && break
    if ! kill -0 "$peers" 2>/dev/null; then
        cat "$work/peers.err" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ -z "$server" ]]; then
    echo "run.sh: the loopback peers did not start" >&2
    exit 1
fi
# The limit is engine time: the boot takes a few seconds of it, the battle about a hundred (its
# frames stepped faster than real time).
set +e
"$build/app/vorthane" --boot --data-root "$data" --content "$work/package" --persistent "$data/Persistent" \
    --settings "$work/settings.json" --platform-server "$server" --player "$work/player.txt" --seconds 300 \
    2>"$data/vorthane.log"
status=$?
set -e
exit "$status"
