#pragma once
// How a piece of text is set: typeface, size, alignment and wrapping.
#include "engine/render/font_face.h"

namespace eng::render {

// Where the anchor point sits on the text's box, horizontally; vertically it is always the top.
enum class TextAlign { Left, Center, Right };

// The look of one text draw. The colour is given per draw so one rendered
// text serves every colour (fades do not refill the cache).
struct TextStyle {
    float size = 24;             // pixel height of the font's em; rounded, clamped to 1…512
    FontFace face = FontFace::Sans;
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;           // wrap lines longer than this many pixels; 0: break at '\n' only
};

}  // namespace eng::render
