#!/usr/bin/env bash
# Builds the client if needed and runs it on its embedded defaults.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOR_BUILD_DIR:-$root/build/default}"
VOR_BUILD_DIR="$build" "$root/scripts/build.sh" vorthane >/dev/null
exec "$build/app/vorthane" "$@"
