#!/usr/bin/env bash
# The main job: runs the host on the sample game, headless when no display is there.
set -euo pipefail
build=$1 data=$2
flags=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then flags+=(--headless); fi
rm -rf "$data" && mkdir -p "$data"
exec "$build/src/app/larkspin" --app "$build/app" --data "$data" "${flags[@]}"
