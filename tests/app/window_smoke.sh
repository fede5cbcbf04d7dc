#!/usr/bin/env bash
# The game in a real window on a virtual X display: 10 frames, then its screenshot must
# be the loading screen at 540x960 with its white status text; 400 frames, and the start-up
# has handed over to the lobby, its green play button drawn.
# Then the loading screen in a window resized while it runs (landscape, narrow portrait,
# phone sizes): the app tests' window cases on the real X driver.
# Last, the Showcase scene opened alone in a window.
# Usage: window_smoke.sh DUELWISE PNG_CHECK APP_TESTS
set -euo pipefail
game="$1"
check="$2"
app_tests="$3"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_smoke: xvfb-run is missing: apt-get install xvfb xauth" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A screen taller than the window, so the window keeps its 540x960.
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --frames 10 --screenshot "$work/x.png" --data-dir "$work/data"
# At 540x960 the 1080x1920 layout is halved: the status line's first line is at
# y 796..823 over the dark band.
"$check" "$work/x.png" --size 540x960 --expect 100,800,340,40,#FFFFFF,0.03
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --frames 400 --screenshot "$work/lobby.png" --data-dir "$work/data"
# The play button's lower half spans x 120..420, y 760..785.
"$check" "$work/lobby.png" --size 540x960 --expect 200,765,200,15,#45C84F,0.9

# A screen large enough for the largest window the resize cases ask for (1440x2560).
env -u SDL_VIDEODRIVER DUELWISE_TEST_VIDEO=x11 xvfb-run -a -s "-screen 0 2000x2700x24" \
  "$app_tests" --gtest_filter='LoadingLayoutInAWindow.*' --gtest_brief=1

# The Showcase author's scene alone in a window: 2 s of fighters, not one flat colour,
# the camera's sky (#8CCBF2) along the top.
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --scene Showcase --frames 120 --screenshot "$work/showcase.png" --data-dir "$work/data"
"$check" "$work/showcase.png" --size 540x960 --expect 0,0,540,20,#8CCBF2,0.9
