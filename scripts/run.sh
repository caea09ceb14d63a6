#!/usr/bin/env bash
# The main job: runs the host on the sample content, headless when no display is there.
set -euo pipefail
build=$1 data=$2
flags=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then flags+=(--headless); fi
mkdir -p "$data"
exec "$build/src/app/larkspin" --app content --data "$data" "${flags[@]}"
