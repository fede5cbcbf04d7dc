#!/usr/bin/env bash
# Sets up (installs what is missing, builds) and starts the game. Extra arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/setup.sh" "$here/build"
exec "$here/build/app/duelwise" "$@"
