#!/usr/bin/env bash
# Times the game's start against its floors, each row in one hyperfine run, so that the ratios
# hold on a busy machine where absolute times drift:
#   headless  a returning player's `lapdogs --headless` with one dump, against a program that
#             loads only the libraries a headless start needs (and the same with Cairo)
#   window    `lapdogs --screenshot FILE --frames 1` (start to first frame, PNG written), against
#             an SDL program that opens the same window, draws one picture and writes the PNG;
#             both on one virtual display (xvfb-run), so that its start is in neither; and
#             against the same SDL program opening the display and writing the PNG as the game
#             does (no compose table, the game's PNG writer), which leaves only the game's work
# Usage: bench/startup/run.sh [BUILD_DIR [OLD_BUILD_DIR]] (default build/). With OLD_BUILD_DIR,
# the lapdogs built there (an older version) is timed in the same runs. Needs hyperfine and
# xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
old=${2:+$(cd "$2" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs="${LAPDOGS_STARTUP_RUNS:-60}"

printf 'dump\n' >"$work/dump.txt"
headless_args="--headless --tutorial-done --seed 1 --script $work/dump.txt --data-dir"
# The first run makes the data folder; every timed run is a returning player's.
"$build/lapdogs" $headless_args "$work/data" >/dev/null
commands=(-n floor "$build/lapdogs_floor_headless"
    -n "floor with Cairo" "$build/lapdogs_floor_headless_cairo"
    -n "lapdogs --headless, one dump" "$build/lapdogs $headless_args $work/data")
if [ -n "$old" ]; then
    "$old/lapdogs" $headless_args "$work/old-data" >/dev/null
    commands+=(-n "old lapdogs --headless, one dump" "$old/lapdogs $headless_args $work/old-data")
fi
hyperfine -N -w 10 -r "$runs" "${commands[@]}"

screenshot=("$build/lapdogs" --screenshot "$work/game.png" --frames 1 --tutorial-done --data-dir)
# The window row runs as a script of its own on the virtual display.
{
    echo "set -e"
    echo "${screenshot[*]} $work/window >/dev/null"
    [ -z "$old" ] || echo "$old/lapdogs ${screenshot[*]:1} $work/old-window >/dev/null"
    printf 'hyperfine -N -w 3 -r %d -n "SDL floor" "%s" -n "SDL floor, the game'"'"'s ways" "%s" -n "lapdogs --screenshot, one frame" "%s"' \
        $((runs / 3)) "$build/lapdogs_floor_window $work/floor.png" \
        "$build/lapdogs_floor_window_game_ways $work/floor2.png" "${screenshot[*]} $work/window"
    [ -z "$old" ] || printf ' -n "old lapdogs --screenshot, one frame" "%s"' \
        "$old/lapdogs ${screenshot[*]:1} $work/old-window"
    echo
} >"$work/window.sh"
xvfb-run -a -s "-screen 0 1280x1400x24" bash "$work/window.sh"
