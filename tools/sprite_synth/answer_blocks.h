#pragma once
// The quiz's answer blocks: rounded buttons in three looks, the plain one and the two
// that mark an answer right or wrong. Right and wrong differ by an icon (a tick, a cross)
// as well as by colour, so a player who cannot tell green from red still can.
#include <filesystem>

namespace sprites {

// The blocks' size in pixels: the answer button's size on the 1080 × 1920 layout, so the
// picture is never stretched out of shape.
constexpr int kBlockWidth = 500;
constexpr int kBlockHeight = 220;

// Writes block_default.png, block_win.png and block_fail.png into `dir` (RGBA: the
// corners are see-through) and prints each file's name and size.
void WriteAnswerBlocks(const std::filesystem::path& dir);

}  // namespace sprites
