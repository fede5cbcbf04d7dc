#!/usr/bin/env bash
# A start-up that fails in a real window on a virtual display: the window stays open on
# the failure screen (the game is still running after the error is logged) and, once the
# player closes it, the game exits with 1 and names the cause. SIGTERM is how the test
# closes it: SDL turns it into the same quit event as the window's close button.
# Usage: window_failure.sh DUELWISE
set -uo pipefail
game="$1"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_failure: xvfb-run is missing: apt-get install xvfb xauth" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$0")/../../content" "$work/content"
sed -i 's/"sortingOrder": -100/"sortingOrdr": -100/' "$work/content/scenes/Game.json"
touch "$work/log"

env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --content "$work/content" --data-dir "$work/data" --log-file "$work/log" 2>"$work/stderr" &
runner=$!
# Waits, without sleeping, until the loading screen gives up; tail ends with xvfb-run, so a
# game that ends by itself ends the wait too.
if ! grep -q -m1 "the failure stays on screen" < <(tail -n +1 -f --pid="$runner" "$work/log"); then
  echo "FAIL: the game ended without the failure screen's message: $(cat "$work/stderr")" >&2
  exit 1
fi
# The game is xvfb-run's child; the failure is logged, and it must still be running.
pid="$(pgrep -P "$runner" -x duelwise)"
if [ -z "$pid" ] || ! kill -TERM "$pid"; then
  wait "$runner"
  echo "FAIL: the game's window closed by itself after the failure (exit $?)" >&2
  exit 1
fi
wait "$runner"
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "duelwise: the game could not start: Scene 'Game' failed to load: .*sortingOrdr: unknown field" "$work/stderr"; then
  echo "FAIL: closing the failure screen -> exit $rc (want 1), stderr: $(cat "$work/stderr")" >&2
  exit 1
fi
echo "window_failure: the failure screen stayed until closed, then exit 1"
