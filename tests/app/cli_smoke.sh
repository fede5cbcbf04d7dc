#!/usr/bin/env bash
# The executable as a user starts it: exit codes and messages of a bad option,
# --help, a headless run with a screenshot, and a window without a display.
# Usage: cli_smoke.sh DUELWISE PNG_CHECK
set -uo pipefail
game="$1"
check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE TEXT -- ARGS...: runs the game, wants exit CODE and TEXT in its output.
expect() {
  local code="$1" text="$2"
  shift 3
  local out rc
  out="$("$@" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$code" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL: $* -> exit $rc (want $code), output: $out (want: $text)" >&2
    failures=$((failures + 1))
  fi
}

expect 2 "duelwise: unknown option '--fast' (see --help)" -- "$game" --fast
expect 2 "duelwise: option --frames needs a whole number of at least 1, not 'ten'" -- "$game" --frames ten
expect 0 "Usage: duelwise [options]" -- "$game" --help
expect 0 "" -- "$game" --headless --frames 3 --seed 7 --screenshot "$work/h.png" --data-dir "$work/data"
"$check" "$work/h.png" --size 540x960 || failures=$((failures + 1))
expect 1 "duelwise: No display: run with --headless, or set DISPLAY" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 1 --data-dir "$work/data"

if [ "$failures" -ne 0 ]; then
  echo "cli_smoke: $failures check(s) failed" >&2
  exit 1
fi
echo "cli_smoke: all checks passed"
