#pragma once
// The collection screen's pictures: a portrait for each skin of content/config/collection.json
// (skins/<name>.png) and the screen's own art (collection/*.png: background, tile frames,
// the locked silhouette, the selection and search frames, page dots, coin, buttons, the
// unlock burst).
#include <filesystem>

namespace sprites {

// Paints and writes every collection picture under `dir` (content/sprites), each read back.
void WriteCollectionSprites(const std::filesystem::path& dir);

}  // namespace sprites
