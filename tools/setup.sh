#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (only those missing), then
# configures and builds. Usage: tools/setup.sh [build-dir] [extra cmake args...]
# DUELWISE_BUILD_TYPE picks the build type, DUELWISE_CXX the compiler (the system's c++,
# g++ 12, by default; clang++ builds against the same libstdc++ from build-essential).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libbullet-dev
  libglm-dev libimgui-dev libtinygltf-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || [ -t 0 ]; then
    sudo_cmd=(sudo)
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: run this script as root, or give this user sudo rights, or install them by hand with apt-get." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The compiler only when asked: naming another one in an existing build folder resets its cache.
compiler=()
[ -n "${DUELWISE_CXX:-}" ] && compiler=(-DCMAKE_CXX_COMPILER="$DUELWISE_CXX")
# Ninja for a new build folder (it keeps every core busy across targets); a folder made
# earlier keeps its generator, which CMake cannot change in place.
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${DUELWISE_BUILD_TYPE:-RelWithDebInfo}" "${compiler[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
