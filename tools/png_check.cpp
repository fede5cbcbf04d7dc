// Checks a screenshot: a readable picture, optionally of a given size, not one flat
// colour (a window that never drew gives one colour, or black), and optionally regions
// that must show a colour (a progress bar's fill, white status text).
// Usage: dw_png_check FILE [--size WxH] [--expect X,Y,W,H,#RRGGBB,SHARE]...
//   --expect: at least SHARE (0..1) of the pixels of the rectangle are within 48 of the
//   colour on every channel. Exit 0 when all pass, 1 when not, 2 on bad usage.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image_file.h"
#include "engine/render/render_error.h"

namespace {

constexpr int kTolerance = 48;

// One parsed --expect. `text` keeps the argument as typed, so Holds can quote it in its messages.
struct Expectation {
    int x = 0, y = 0, w = 0, h = 0;
    eng::render::Color color;
    double share = 0;
    std::string text;
};

// True only if the whole text is a number that fits an int: "12px", "+5", " 5" and "" fail, while
// "-5" passes, so callers check the sign. `out` may be written even on failure, as with "12px".
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x', so "1x2x3" fails on the leftover "2x3". A failed call may leave `w`
// changed; main then exits without using it.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0;
}

// Empty parts are kept: "a,,b" gives three and "" gives one, so a count of parts is also a count
// of separators.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1) parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool ParseExpectation(const std::string& text, Expectation& e) {
    const auto parts = Split(text, ',');
    // The length check comes first because the colour is read below through raw pointers up to its
    // seventh character.
    if (parts.size() != 6 || parts[4].size() != 7 || parts[4][0] != '#') return false;
    if (!ParseInt(parts[0], e.x) || !ParseInt(parts[1], e.y) || !ParseInt(parts[2], e.w) || !ParseInt(parts[3], e.h)) return false;
    unsigned rgb = 0;
    auto [end, ec] = std::from_chars(parts[4].data() + 1, parts[4].data() + 7, rgb, 16);
    if (ec != std::errc() || end != parts[4].data() + 7) return false;
    // Each cast keeps the low eight bits: for #FF8000 the shifts give 0xFF, 0xFF80 and 0xFF8000,
    // which become 255, 128 and 0.
    e.color = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), 255};
    char* shareEnd = nullptr;
    e.share = std::strtod(parts[5].c_str(), &shareEnd);
    e.text = text;
    // A share of "nan" fails the range comparisons. Positive `w` and `h` also keep Holds from
    // dividing by zero.
    return shareEnd != nullptr && *shareEnd == '\0' && e.share >= 0 && e.share <= 1 && e.x >= 0 && e.y >= 0 && e.w > 0 && e.h > 0;
}

// Alpha is left out, and the limit is inclusive: a wanted 100 accepts 52 to 148.
bool Near(eng::render::Color a, eng::render::Color b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

// Whether the rectangle lies in the picture and shows the colour as often as asked.
bool Holds(const eng::render::Image& image, const Expectation& e, const std::string& file) {
    if (e.x + e.w > image.width || e.y + e.h > image.height) {
        std::fprintf(stderr, "%s: --expect %s: the rectangle leaves the %dx%d picture\n", file.c_str(), e.text.c_str(),
                     image.width, image.height);
        return false;
    }
    int near = 0;
    for (int y = e.y; y < e.y + e.h; ++y) {
        for (int x = e.x; x < e.x + e.w; ++x) near += Near(image.At(x, y), e.color) ? 1 : 0;
    }
    // The area is multiplied as double, so it can't overflow an int. With 37 near pixels in a 10
    // by 10 rectangle the share is 0.37, which meets a demand of 0.37 but not 0.4.
    const double share = static_cast<double>(near) / (static_cast<double>(e.w) * e.h);
    if (share < e.share) {
        std::fprintf(stderr, "%s: --expect %s: only %.3f of the rectangle has the colour\n", file.c_str(), e.text.c_str(), share);
        return false;
    }
    std::printf("%s: %s holds (%.3f)\n", file.c_str(), e.text.c_str(), share);
    return true;
}

// Returns the bad-usage exit code, so main can print and leave in one statement.
int Usage() {
    std::fprintf(stderr, "usage: dw_png_check FILE [--size WxH] [--expect X,Y,W,H,#RRGGBB,SHARE]...\n");
    return 2;
}

}  // namespace

// Parses every option before opening the picture, so bad usage exits 2 whatever the file holds. A
// wrong size or a flat picture ends the run at once, before any expectation is tried.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string file = argv[1];
    int wantW = 0, wantH = 0;
    std::vector<Expectation> expectations;
    // Options come in pairs of name and value, hence the step of two; a last name without a value
    // is bad usage.
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[i + 1];
        Expectation e;
        // A value that doesn't parse falls through to the same message as an unknown option. If
        // --size is repeated, the last one counts.
        if (option == "--size" && ParseSize(value, wantW, wantH)) continue;
        if (option == "--expect" && ParseExpectation(value, e)) {
            expectations.push_back(e);
            continue;
        }
        std::fprintf(stderr, "dw_png_check: bad option %s %s\n", option.c_str(), value.c_str());
        return Usage();
    }
    try {
        const auto image = eng::render::LoadImageFile(file);
        // Zero means no --size was given, since ParseSize accepts only positive sizes.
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
        bool all = true;
        // Holds stands before `&& all` so that it runs for each expectation; the other way round,
        // the first failure would silence the rest.
        for (const auto& e : expectations) all = Holds(image, e, file) && all;
        return all ? 0 : 1;
    } catch (const eng::render::ImageFileError& e) {
        // A picture that can't be loaded counts as a failed check, exit 1, not as bad usage.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
