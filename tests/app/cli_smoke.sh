#!/usr/bin/env bash
# The executable as a user starts it: exit codes and messages of a bad option,
# --help, a headless run with a screenshot, a window without a display, broken content,
# the log's level and file, and a screenshot that cannot be written.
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

# A copy of the content with one unknown field in the game scene: the start-up fails in
# the loading screen; without a window the run ends with 1 and names the file and field.
cp -r "$(dirname "$0")/../../content" "$work/content"
sed -i 's/"sortingOrder": -100/"sortingOrdr": -100/' "$work/content/scenes/Game.json"
field="scenes/Game.json: objects[1].components[0].fields.sortingOrdr: unknown field (did you mean 'sortingOrder'?)"
expect 1 "duelwise: error: Scene 'Game' failed to load: $work/content/$field" -- \
  "$game" --headless --frames 600 --content "$work/content" --data-dir "$work/data"
expect 1 "duelwise: the game could not start: Scene 'Game' failed to load: $work/content/$field" -- \
  "$game" --headless --content "$work/content" --data-dir "$work/data"

# The log's level: a bad one is an option error; "off" leaves only the cause of the failure.
expect 2 "duelwise: option --log-level needs error, warning, info or off, not 'all'" -- "$game" --log-level all
quiet="$("$game" --headless --frames 600 --log-level off --content "$work/content" --data-dir "$work/data" 2>&1)"
if [ "$(printf '%s\n' "$quiet" | wc -l)" -ne 1 ] || [[ "$quiet" != "duelwise: the game could not start: "* ]]; then
  echo "FAIL: --log-level off printed: $quiet" >&2
  failures=$((failures + 1))
fi

# The log file gets what standard error gets, after what it held; one that cannot be opened is refused.
echo "an earlier run" >"$work/run.log"
said="$("$game" --headless --frames 600 --content "$work/content" --data-dir "$work/data" --log-file "$work/run.log" 2>&1)"
if [ "$(cat "$work/run.log")" != "$(printf 'an earlier run\n%s' "$said")" ]; then
  echo "FAIL: --log-file holds: $(cat "$work/run.log") (want the earlier line, then: $said)" >&2
  failures=$((failures + 1))
fi
expect 2 "duelwise: option --log-file: cannot open '$work' for writing: Is a directory" -- \
  "$game" --headless --frames 1 --log-file "$work"

# A screenshot into a folder the game may not write: exit 1 naming the file, nothing left in
# the folder. Root may write anywhere, so as root the game runs as nobody for this case.
mkdir -p "$work/locked" "$work/data-nobody"
chmod 755 "$work"
chmod 555 "$work/locked"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/data-nobody"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
expect 1 "duelwise: Cannot write '$work/locked/shot.png': cannot make a file in '$work/locked': Permission denied" -- \
  "${as_user[@]}" "$game" --headless --frames 2 --screenshot "$work/locked/shot.png" --data-dir "$work/data-nobody"
if [ -n "$(ls -A "$work/locked")" ]; then
  echo "FAIL: the refused screenshot left: $(ls -A "$work/locked")" >&2
  failures=$((failures + 1))
fi
chmod 755 "$work/locked"

if [ "$failures" -ne 0 ]; then
  echo "cli_smoke: $failures check(s) failed" >&2
  exit 1
fi
echo "cli_smoke: all checks passed"
