#!/usr/bin/env bash
# Builds the client if needed and runs it on its embedded defaults. The build stays quiet
# unless it fails, so what is printed is what the client prints. Arguments go to vorthane.
# Its files go under the build folder, so a try leaves nothing in the home folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOR_BUILD_DIR:-$root/build/default}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! VOR_BUILD_DIR="$build" "$root/scripts/build.sh" vorthane >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build/app/vorthane" --data-root "$build/run-data" "$@"
