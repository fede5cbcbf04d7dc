#!/usr/bin/env bash
# The screens around a level in a real window on a virtual X display, reached by scripted
# input (--input-script) as a player reaches them: the lobby's collection button, then Play
# and the developer console's "Win the level". Each screenshot must be the screen drawn:
# not one flat colour (dw_png_check refuses those) and, where the loading screen has none,
# the screen's own colours.
# Usage: window_screens.sh DUELWISE PNG_CHECK SCRIPTS_DIR
set -euo pipefail
game="$1"
check="$2"
scripts="$3"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_screens: xvfb-run is missing: apt-get install xvfb xauth" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run NAME FRAMES SCRIPT: a fresh player's window, screenshot at the last frame
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --frames "$2" --input-script "$scripts/$3" --screenshot "$work/$1.png" --data-dir "$work/data-$1"
}

# At 540x960 the 1080x1920 layout is halved.
# The collection: the buy button's green beside its price (x 125..185, y 865..890) and the
# red close button at the top left.
run collection 560 open_collection.json
"$check" "$work/collection.png" --size 540x960 --expect 125,865,60,25,#205B3B,0.9 --expect 35,60,40,40,#E8455A,0.6

# The win screen: the ribbon's left end (x 35..85, y 205..255) and the trophy's base
# (y 450..475). (A level ended from the console leaves the question panel's backdrop over
# the lower half, where the continue button is: the level's own end takes it away.)
run win 720 win_level.json
"$check" "$work/win.png" --size 540x960 --expect 35,205,50,50,#C0560F,0.9 --expect 225,450,90,25,#FFC139,0.8
