#!/usr/bin/env bash
# The main job: serves the sample game's next version from a local devserver and runs the host on
# the first version against it, headless when no display is there. The host updates its
# resources to v2, takes the new scripts into use, shows the battle, then the shop, and quits.
# Headless, it writes the last frame, the shop screen, to <data>/screenshot.png and the sound of
# the run to <data>/audio.wav.
set -euo pipefail
build=$1 data=$2
flags=()
rm -rf "$data" && mkdir -p "$data"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    flags+=(--headless --screenshot "$data/screenshot.png" --set audio.capture=audio.wav)
fi

work=$(mktemp -d)
server=""
stop_server() {
    if [ -n "$server" ]; then kill -TERM "$server" 2>/dev/null && wait "$server" || true; fi
    rm -rf "$work"
}
trap stop_server EXIT

remote=$(cd "$build/remote" && pwd)
# The gateway answers the tests use by default: 2.18.5, resources under the publish root.
gateway=$(cat "$(dirname "${BASH_SOURCE[0]}")/../tests/fixtures/gateway/default.json")
cat > "$work/devserver.json" <<JSON
{
  "listen": "127.0.0.1",
  "gateway": $gateway,
  "mounts": [{ "prefix": "/pub/rv2", "root": "$remote" }]
}
JSON

"$build/tools/devserver/devserver" --config "$work/devserver.json" --port 0 \
    --port-file "$work/port" > "$work/devserver.out" 2> "$data/devserver.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    kill -0 "$server" 2>/dev/null || { echo "devserver did not start" >&2; exit 1; }
    sleep 0.05
done
port=$(cat "$work/port")
echo "devserver on http://127.0.0.1:$port (requests logged in $data/devserver.log)"

"$build/src/app/larkspin" --app "$build/app" --data "$data" "${flags[@]}" \
    --set "gateway.url=http://127.0.0.1:$port"
