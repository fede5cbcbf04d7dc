#!/usr/bin/env bash
# Compiles one file that must be refused because it overrides a sealed hook; passes only
# when the compiler fails for that reason (a missing include would fail for another).
set -u
compiler="$1"; root="$2"; file="$3"
out="$("$compiler" -std=c++20 -fsyntax-only -I"$root" $(pkg-config --cflags sdl2 2>/dev/null) "$file" 2>&1)"
if [ $? -eq 0 ]; then
  echo "compiled, but it overrides a sealed hook: $file"
  exit 1
fi
# g++: "overriding final function"; clang++: "overrides a 'final' function".
sealed="overriding final function|overrides a 'final' function"
if grep -Eq "$sealed" <<<"$out"; then
  echo "refused as expected: $(grep -Em1 "$sealed" <<<"$out")"
  exit 0
fi
echo "failed for another reason:"; echo "$out" | head -20
exit 1
