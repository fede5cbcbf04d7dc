#pragma once
// The art of the screens around a level: buttons, switches, ribbons, icons and the
// tutorial finger, as see-through pictures under content/sprites/ui.
#include <filesystem>

namespace sprites {

// Writes every picture into `dir` (made when missing) and prints one line per file.
void WriteScreenArt(const std::filesystem::path& dir);

}  // namespace sprites
