// Checks a screenshot: a readable picture, optionally of a given size, and not
// one flat colour (a window that never drew gives one colour, or black).
// Usage: dw_png_check FILE [--size WxH]. Exit 0 when it passes, 1 when not, 2 on bad usage.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/render/image_file.h"
#include "engine/render/render_error.h"

namespace {
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto [p1, e1] = std::from_chars(text.data(), text.data() + x, w);
    auto [p2, e2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    return e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x && p2 == text.data() + text.size() && w > 0 &&
           h > 0;
}
}  // namespace

int main(int argc, char** argv) {
    int wantW = 0, wantH = 0;
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--size" && ParseSize(argv[3], wantW, wantH))) {
        std::fprintf(stderr, "usage: dw_png_check FILE [--size WxH]\n");
        return 2;
    }
    const std::string file = argv[1];
    try {
        const auto image = eng::render::LoadImageFile(file);
        if (wantW != 0 && (image.width != wantW || image.height != wantH)) {
            std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", file.c_str(), image.width, image.height, wantW, wantH);
            return 1;
        }
        const auto colours = image.DistinctColors(16);
        if (colours < 2) {
            std::fprintf(stderr, "%s: one flat colour, nothing was drawn\n", file.c_str());
            return 1;
        }
        std::printf("%s: %dx%d, %s%zu colours\n", file.c_str(), image.width, image.height, colours >= 16 ? "at least " : "",
                    colours);
        return 0;
    } catch (const eng::render::ImageFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
