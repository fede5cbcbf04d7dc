#pragma once
// Pictures with see-through parts (rounded answer blocks): a colour canvas and a coverage
// canvas of the same size, written together as one 8-bit RGBA PNG.
#include <filesystem>

#include "tools/sprite_synth/canvas.h"

namespace sprites {

// A picture whose shape is its own: `color` holds the paint, `coverage` how much of each
// pixel the shapes cover (its red channel, 0..1). Paint the shapes into both: white at
// full alpha into `coverage` wherever `color` gets a shape.
struct AlphaCanvas {
    AlphaCanvas(int width, int height) : color(width, height), coverage(width, height) {}
    Canvas color;
    Canvas coverage;
};

// Writes `picture` to `file` as an RGBA PNG (no dither: the blocks are flat colours) and
// reads it back, throwing std::runtime_error naming the file when it cannot be written or
// does not read back as written.
void WriteAlphaPng(const std::filesystem::path& file, const AlphaCanvas& picture);

}  // namespace sprites
