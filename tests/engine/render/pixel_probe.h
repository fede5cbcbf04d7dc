#pragma once
// Small questions about read-back pictures, shared by the drawing tests.
#include <cstdlib>
#include <optional>

#include "engine/render/image.h"

namespace dwtest {

// The smallest box holding every pixel that differs from `background`.
struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
};

inline std::optional<Box> InkBox(const eng::render::Image& image, eng::render::Color background) {
    std::optional<Box> box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) == background) continue;
            if (!box) box = Box{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    }
    return box;
}

// Whether two colours are within `tolerance` on every channel (blending rounds).
inline bool Near(eng::render::Color a, eng::render::Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace dwtest
