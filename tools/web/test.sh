#!/usr/bin/env bash
# The browser build's checks, after ./dev web and ./dev build:
#   tools/web/test.sh WEB_BUILD_DIR
# 1. The headless game compiled to wasm, run under node, dumps the same state as the native one
#    for a fixed script (and writes the same record files).
# 2. The page in headless Chromium (browser-test.mjs), with a save code the native game made.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
web="$1"
native="${LAPDOGS_BUILD_DIR:-$root/build}/lapdogs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$here/scripts/dump-check.txt"
run=(--headless --seed 1 --now 2026-12-23T10:00:00 --tutorial-done --script "$script")

mkdir -p "$work/native" "$work/node"
"$native" "${run[@]}" --data-dir "$work/native" --save-code-out "$work/code.txt" >"$work/native.json"
node --no-experimental-fetch "$web/game/lapdogs_node.js" "${run[@]}" --data-dir "$work/node" \
    >"$work/node.json"
failed=0
if cmp -s "$work/native.json" "$work/node.json"; then
    echo "ok: the wasm game under node dumps what the native game dumps"
else
    echo "FAILED: the wasm game's dump differs from the native one:"
    diff <(tr ',' '\n' <"$work/native.json") <(tr ',' '\n' <"$work/node.json") | head -20
    failed=1
fi
for file in "$work"/native/*.xml; do
    if ! cmp -s "$file" "$work/node/$(basename "$file")"; then
        echo "FAILED: $(basename "$file") differs between the native and the wasm game"
        failed=1
    fi
done

node "$here/browser-test.mjs" "$web/site" "$work/code.txt" "$work/native.json" \
    "${LAPDOGS_WEB_SHOTS:-}" || failed=1
exit "$failed"
