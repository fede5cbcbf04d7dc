#pragma once
// The typefaces the engine draws text with (all from the DejaVu family).
namespace eng::render {

// Which DejaVu file a text is drawn with.
enum class FontFace { Sans, SansBold, Mono };

// The file name of `face` inside the font folder, e.g. "DejaVuSans.ttf".
const char* FontFileName(FontFace face);

}  // namespace eng::render
