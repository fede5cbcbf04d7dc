#!/usr/bin/env bash
# Level 1 played in a real window on a virtual X display, from the lobby to the win screen,
# by the input script play_level.json alone: Play, the right answer to each question, Space
# on the boss. --seed and --fixed-step make the window run the same game as the headless one
# the script was found on (app_tests' PlayScript test, which also says how to regenerate
# it). Screenshots of a question, a kick and the boss fight, and the win screen, must each
# show that moment's own colours: a wrong answer, a late tap or a lost level draws others.
# Usage: window_play.sh DUELWISE PNG_CHECK SCRIPTS_DIR
set -euo pipefail
game="$1"
check="$2"
script="$3/play_level.json"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_play: xvfb-run is missing: apt-get install xvfb xauth" >&2
  exit 1
fi

# The frames of the moments, as the script's "// moments" records them.
moment() {
  local frame
  frame="$(sed -n "s/.*\"$1\": \([0-9][0-9]*\).*/\1/p" "$script" | head -n 1)"
  if [ -z "$frame" ]; then
    echo "window_play: $script records no \"$1\" moment: regenerate it (see its \"// about\")" >&2
    exit 1
  fi
  echo "$frame"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run NAME FRAMES [--headless]: a fresh player's seeded game, screenshot at the last frame
  local name="$1" frames="$2"
  shift 2
  if [ "${1:-}" = "--headless" ]; then
    "$game" --headless --seed 7 --frames "$frames" --input-script "$script" \
      --screenshot "$work/$name.png" --data-dir "$work/data-$name"
  else
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$game" --seed 7 --fixed-step --frames "$frames" --input-script "$script" \
      --screenshot "$work/$name.png" --data-dir "$work/data-$name"
  fi
}

shot() {  # shot NAME EXPECTATIONS...: the screenshot NAME shows the moment's colours
  local name="$1"
  shift
  if ! "$check" "$work/$name.png" --size 540x960 "$@"; then
    echo "window_play: the $name screenshot is not what level 1 shows there: the play went wrong" \
         "(a wrong answer, a changed question or timing: regenerate $script, see its \"// about\")" >&2
    exit 1
  fi
}

# The same seed and script headless first: when this fails too, the script no longer fits
# the game; when only the window fails, the window's run strays from the headless one.
run headless-win "$(moment win)" --headless
# At 540x960 the 1080x1920 layout is halved. The win screen: the ribbon's left end and the
# trophy's base (as window_screens.sh checks them) and the continue button's green.
win_colours=(--expect 35,205,50,50,#C0560F,0.9 --expect 225,450,90,25,#FFC139,0.8 --expect 130,770,60,20,#47CF62,0.8)
shot headless-win "${win_colours[@]}"

# (a) The first question: the panel's navy above the question, its countdown's yellow disc
# and the two white answers beside the tutorial finger.
run question "$(moment question)"
shot question --expect 40,600,180,40,#1D2740,0.95 --expect 250,525,40,40,#FFC93C,0.7 \
  --expect 60,800,120,30,#F7F9FC,0.9 --expect 360,800,120,30,#F7F9FC,0.9

# (b) The kick landing: the panel gone from the ground's lower half, the player's health bar
# still full to its right end (a wrong answer takes a blow) and the hit's yellow flash on
# the enemy.
run kick "$(moment kick)"
shot kick --expect 0,560,540,150,#497442,0.95 --expect 180,276,18,8,#5BD75B,0.9 \
  --expect 318,358,10,18,#FFE36B,0.5

# (c) The boss fight: the boss's red health bar, the empty energy bar and the orange TAP button.
run boss "$(moment boss)"
shot boss --expect 340,173,140,12,#E8574A,0.9 --expect 80,622,380,20,#27283A,0.9 \
  --expect 130,790,100,40,#FFA53B,0.8

# And on to the win screen.
run win "$(moment win)"
shot win "${win_colours[@]}"
