#!/usr/bin/env bash
# The fonts the page carries: the two DejaVu Sans faces the game draws its texts with.
#   tools/web/fonts.sh OUT_DIR
set -euo pipefail
out="$1"
mkdir -p "$out"
for face in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
    cmp -s "/usr/share/fonts/truetype/dejavu/$face" "$out/$face" ||
        cp "/usr/share/fonts/truetype/dejavu/$face" "$out/$face"
done
