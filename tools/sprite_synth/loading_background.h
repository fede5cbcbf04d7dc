#pragma once
// The loading screen's full-screen portrait background: a violet-to-coral sky with soft
// light, scattered confetti, a calm area for the game title and a darker band for the
// progress bar and status text.
#include "tools/sprite_synth/canvas.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// The picture's size in pixels: a portrait as tall as the 1920-high reference screen needs.
constexpr int kLoadingWidth = 1152;  // 9:16, the reference screen: no side bars on a phone
constexpr int kLoadingHeight = 2048;

// Where the screen draws over the picture, as fractions of its height: the white title
// sits in the calm area, the progress bar and status text in the dark band. The band
// reaches its full darkness inside [kBarBandTop, kBarBandBottom] and fades out beyond.
constexpr float kTitleTop = 0.17f;
constexpr float kTitleBottom = 0.40f;
constexpr float kBarBandTop = 0.78f;
constexpr float kBarBandBottom = 0.86f;

// The band's shade, multiplied into the sky at `kBandAlpha` where it is fully dark: it
// darkens the coral and pulls it toward violet, so the band belongs to the sky.
constexpr Rgb kBandTint = Hex(0x5C4A9E);
constexpr float kBandAlpha = 0.85f;

// Paints the whole picture; the same every call.
Canvas PaintLoadingBackground();

}  // namespace sprites
