#!/usr/bin/env bash
# Lays out the page: the built game beside the page, its manifest, icons and offline worker,
# with a gzip copy of each file for servers that send them compressed.
#   tools/web/site.sh GAME_BUILD_DIR SITE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page="$here/../../src/platform/web/site"
game="$1"
site="$2"
mkdir -p "$site"
cp "$game/lapdogs.js" "$game/lapdogs.wasm" "$game/lapdogs.data" "$site/"
cp "$page/index.html" "$page/manifest.webmanifest" "$site/"
for size in 192 512; do
    [ -f "$site/icon-$size.png" ] || node "$here/icon.mjs" "$size" "$site/icon-$size.png"
done
files=(./ index.html manifest.webmanifest lapdogs.js lapdogs.wasm lapdogs.data icon-192.png
    icon-512.png)
build=$(cat "$site/lapdogs.js" "$site/lapdogs.wasm" "$site/lapdogs.data" "$site/index.html" \
    "$page/sw.js" | sha256sum | cut -c1-12)
list=$(printf '"%s", ' "${files[@]}")
sed -e "s/__BUILD__/$build/" -e "s|__FILES__|[${list%, }]|" "$page/sw.js" >"$site/sw.js"
for file in index.html lapdogs.js lapdogs.wasm lapdogs.data sw.js manifest.webmanifest; do
    gzip -9 -n -c "$site/$file" >"$site/$file.gz"
done
echo "web: the page is in $site (wasm $(stat -c %s "$site/lapdogs.wasm") bytes," \
    "$(stat -c %s "$site/lapdogs.wasm.gz") gzipped; data $(stat -c %s "$site/lapdogs.data")," \
    "$(stat -c %s "$site/lapdogs.data.gz") gzipped)"
