#!/usr/bin/env bash
# The game in a real window on a virtual X display: 60 frames, then its
# screenshot must be a 540x960 PNG that is not one flat colour.
# Usage: window_smoke.sh DUELWISE PNG_CHECK
set -euo pipefail
game="$1"
check="$2"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_smoke: xvfb-run is missing: apt-get install xvfb xauth" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A screen taller than the window, so the window keeps its 540x960.
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --frames 60 --screenshot "$work/x.png" --data-dir "$work/data"
"$check" "$work/x.png" --size 540x960
