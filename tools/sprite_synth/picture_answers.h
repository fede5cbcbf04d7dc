#pragma once
// The quiz's picture answers: flags, shapes, animals, planets and clock faces, drawn
// simply but so each is told from its look-alike at button size. A file's name is the
// answer's text in the question pool (content/localization/terms.csv).
#include <filesystem>

namespace sprites {

// Writes every picture answer (IMAGE_<what>.png, opaque RGB) and the answer blocks
// (answer_blocks.h) into `dir`, the quiz's sprite folder, printing each file.
void WriteQuizSprites(const std::filesystem::path& dir);

}  // namespace sprites
