#!/usr/bin/env bash
# Rewrites the old paths of headers that moved to another layer into their new ones, in
# every tracked source, build and documentation file. Run it from anywhere in the tree,
# again after merging work that still names the old paths; a second run changes nothing.
# The `layering` test reports any include it missed.
set -euo pipefail
cd "$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)"

# old path -> new path
moves=(
  # The contracts and the value types they carry: their own layer above core.
  managers/c_collection.h contracts/managers/c_collection.h
  managers/c_config.h contracts/managers/c_config.h
  managers/c_data.h contracts/managers/c_data.h
  managers/c_rate_us.h contracts/managers/c_rate_us.h
  managers/c_sound.h contracts/managers/c_sound.h
  managers/collection_item.h contracts/managers/collection_item.h
  managers/skin_item_data.h contracts/managers/skin_item_data.h
  managers/configs/collection_config.h contracts/managers/configs/collection_config.h
  managers/configs/color_config.h contracts/managers/configs/color_config.h
  managers/configs/core_config.h contracts/managers/configs/core_config.h
  managers/configs/quality_config.h contracts/managers/configs/quality_config.h
  managers/configs/sound_config.h contracts/managers/configs/sound_config.h
  managers/configs/upgrades_config.h contracts/managers/configs/upgrades_config.h
  managers/configs/enum_names.h contracts/managers/configs/enum_names.h
  managers/configs/enum_names.cpp contracts/managers/configs/enum_names.cpp
  gui/c_gui.h contracts/gui/c_gui.h
  modules/input/c_input.h contracts/modules/input/c_input.h
  modules/vibrations/c_vibrations_manager.h contracts/modules/vibrations/c_vibrations_manager.h
  gameplay/c_game.h contracts/gameplay/c_game.h
  graphics/c_qm.h contracts/graphics/c_qm.h
  graphics/i_quality_manager.h contracts/graphics/i_quality_manager.h
  graphics/c_shaders_warm_up_helper.h contracts/graphics/c_shaders_warm_up_helper.h
  # Component references by path: used by the GUI and by the loading screen alike.
  gui/component_ref.h utils/component_ref.h
  gui/path_field.h utils/path_field.h
)

script=()
pattern=()
for ((i = 0; i < ${#moves[@]}; i += 2)); do
  # Only a whole path: not the tail of a longer one (tests/managers/c_data_test.cpp), nor
  # one already moved (contracts/managers/c_data.h).
  old="(^|[^A-Za-z0-9_./])${moves[i]//./\\.}([^A-Za-z0-9_]|\$)"
  pattern+=(-e "$old")
  script+=(-e "s#${old}#\\1${moves[i + 1]}\\2#g")
done

# Only files that name an old path are rewritten, so a second run touches nothing.
mapfile -t files < <(git ls-files -z -- '*.h' '*.cpp' '*.md' '*.txt' '*.cmake' '*.sh' ':!tools/rewrite_moved_includes.sh' | xargs -0 grep -lE "${pattern[@]}" || true)
for file in "${files[@]}"; do
  sed -E -i "${script[@]}" "$file"
  echo "rewrote $file"
done
