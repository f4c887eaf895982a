#!/usr/bin/env bash
# Times the game's start against its floors, each row in one hyperfine run, so that the ratios
# hold on a busy machine where absolute times drift:
#   headless  a returning player's `lapdogs --headless` with one dump, against a program that
#             loads only the libraries a headless start needs (and the same with Cairo)
#   window    `lapdogs --screenshot FILE --frames 1` (start to first frame, PNG written), against
#             an SDL program that opens the same window, draws one picture and writes the PNG;
#             both on one virtual display (xvfb-run), so that its start is in neither
# Usage: bench/startup/run.sh [BUILD_DIR] (default build/). Needs hyperfine and xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs="${LAPDOGS_STARTUP_RUNS:-60}"

printf 'dump\n' >"$work/dump.txt"
headless=("$build/lapdogs" --headless --tutorial-done --seed 1 --data-dir "$work/data"
    --script "$work/dump.txt")
# The first run makes the data folder; every timed run is a returning player's.
"${headless[@]}" >/dev/null
hyperfine -N -w 10 -r "$runs" \
    -n floor "$build/lapdogs_floor_headless" \
    -n "floor with Cairo" "$build/lapdogs_floor_headless_cairo" \
    -n "lapdogs --headless, one dump" "${headless[*]}"

window="$build/lapdogs --screenshot $work/game.png --frames 1 --tutorial-done --data-dir $work/window"
xvfb-run -a -s "-screen 0 1280x1400x24" bash -c "$window >/dev/null && hyperfine -N -w 3 \
    -r $((runs / 3)) -n 'SDL floor' '$build/lapdogs_floor_window $work/floor.png' \
    -n 'lapdogs --screenshot, one frame' '$window'"
