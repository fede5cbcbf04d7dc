#pragma once
// The picture being painted: an opaque grid of float colours with the few ways a layer
// can fall onto what is already there.
#include <cstddef>
#include <vector>

#include "tools/sprite_synth/color.h"

namespace sprites {

// How a layer's colour combines with the canvas under it.
enum class Blend {
    Over,    // paint: covers what is below by the given opacity
    Screen,  // light: only ever brightens, never past white, so glows can pile up
    Multiply,  // shade: only ever darkens, keeping the hue below rich instead of greying it
};

// A width × height picture, filled with black to start; (0, 0) is the top-left pixel.
class Canvas {
public:
    // Both sides must be at least 1; std::invalid_argument otherwise.
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // The pixel at (x, y); both must be inside the canvas.
    Rgb& At(int x, int y) { return _pixels[Index(x, y)]; }
    const Rgb& At(int x, int y) const { return _pixels[Index(x, y)]; }

    // Lays `color` onto pixel (x, y) with opacity `alpha` (0..1, clamped) the `blend`
    // way. Pixels outside the canvas are left alone, so shapes may hang off its edges.
    void Paint(int x, int y, Rgb color, float alpha, Blend blend);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }

    int _width;
    int _height;
    std::vector<Rgb> _pixels;
};

}  // namespace sprites
