#!/bin/sh
# Stands in for the version-control client: writes each argument it was given, NUL-ended,
# to the file named by VOR_RECORDING_CLIENT_LOG, and does nothing else.
for a in "$@"; do
    printf '%s\0' "$a"
done > "$VOR_RECORDING_CLIENT_LOG"
