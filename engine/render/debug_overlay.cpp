/*
 * Stores keyed text lines and progress bars and draws them under a statistics line on one
 * translucent panel. The setters only change the two lists; Draw reads them each time, so a change
 * shows at the next drawing. Draw makes two passes over the same content, one to measure the panel
 * and one to paint, and both must add up the same heights and gaps.
 */
#include "engine/render/debug_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/progress_bar.h"
#include "engine/render/renderer.h"

namespace eng::render {
namespace {
constexpr float kMargin = 8;
constexpr float kPadding = 6;
constexpr float kTextSize = 15;
constexpr float kLineGap = 3;
constexpr float kBarWidth = 180;
constexpr float kBarHeight = 8;
constexpr Color kPanel{0, 0, 0, 150};
constexpr Color kText{235, 235, 235, 255};
constexpr Color kStatsText{255, 220, 120, 255};

// Linear search that gives end() when the key is absent. Insertion order is the drawing order,
// which is why the lists are vectors and not maps.
template <class T>
auto FindKey(std::vector<T>& items, const std::string& key) {
    return std::find_if(items.begin(), items.end(), [&](const T& item) { return item.key == key; });
}
template <class T>
auto FindKey(const std::vector<T>& items, const std::string& key) {
    return std::find_if(items.begin(), items.end(), [&](const T& item) { return item.key == key; });
}
}  // namespace

void DebugOverlay::SetLine(const std::string& key, std::string text) {
    if (auto it = FindKey(_lines, key); it != _lines.end()) {
        it->text = std::move(text);
    } else {
        _lines.push_back({key, std::move(text)});
    }
}

void DebugOverlay::ClearLine(const std::string& key) {
    // An unknown key is no error: nothing matches and the list stays as it is.
    std::erase_if(_lines, [&](const Line& line) { return line.key == key; });
}

std::optional<std::string> DebugOverlay::LineText(const std::string& key) const {
    auto it = FindKey(_lines, key);
    if (it == _lines.end()) return std::nullopt;
    return it->text;
}

void DebugOverlay::SetProgress(const std::string& key, float value) {
    // Clamped before it is stored, so Draw and the readers of Bars can rely on 0…1.
    value = ClampProgress(value);
    if (auto it = FindKey(_bars, key); it != _bars.end()) {
        it->value = value;
    } else {
        _bars.push_back({key, value});
    }
}

void DebugOverlay::ClearProgress(const std::string& key) {
    std::erase_if(_bars, [&](const Bar& bar) { return bar.key == key; });
}

std::optional<float> DebugOverlay::Progress(const std::string& key) const {
    auto it = FindKey(_bars, key);
    if (it == _bars.end()) return std::nullopt;
    return it->value;
}

std::string DebugOverlay::StatsText(const FrameStats& stats) {
    char text[64];
    // A rate that is infinite or NaN is shown as 0.0. The buffer's size bounds the output, so an
    // extremely large number is cut short, not written past the end.
    std::snprintf(text, sizeof text, "frame %lld  %.1f fps", static_cast<long long>(stats.frame),
                  std::isfinite(stats.fps) ? stats.fps : 0.0);
    return text;
}

void DebugOverlay::Draw(Renderer& renderer, const FrameStats& stats) const {
    if (!_visible) return;
    const TextStyle style{kTextSize, FontFace::Mono, TextAlign::Left, 0};
    const std::string statsText = StatsText(stats);

    // Measure first so the panel fits its content behind the text.
    std::vector<std::string> barLabels;
    barLabels.reserve(_bars.size());
    // The percentage is rounded to the nearest whole: 0.456 becomes 45.6 and shows as 46%.
    // barLabels runs parallel to _bars, and the painting loop depends on their equal indices.
    for (const Bar& bar : _bars) barLabels.push_back(bar.key + " " + std::to_string(std::lround(bar.value * 100)) + "%");
    const Size statsSize = renderer.MeasureText(statsText, style);
    const int lineHeight = statsSize.height;  // an empty line still takes a line
    float width = static_cast<float>(statsSize.width);
    float height = static_cast<float>(statsSize.height);
    for (const Line& line : _lines) {
        const Size s = renderer.MeasureText(line.text, style);
        width = std::max(width, static_cast<float>(s.width));
        height += kLineGap + static_cast<float>(std::max(s.height, lineHeight));
    }
    for (const std::string& label : barLabels) {
        const Size s = renderer.MeasureText(label, style);
        // The bar's fixed width counts only when there is a bar, so a panel with text alone can be
        // narrower than 180.
        width = std::max({width, static_cast<float>(s.width), kBarWidth});
        height += kLineGap + static_cast<float>(s.height) + kLineGap + kBarHeight;
    }
    // Painted before any text, since later drawing covers earlier. A content height of 39 makes a
    // panel 39 + 2 * 6 = 51 high.
    renderer.FillRect({kMargin, kMargin, width + 2 * kPadding, height + 2 * kPadding}, kPanel);

    const float x = kMargin + kPadding;
    float y = kMargin + kPadding;
    y += static_cast<float>(renderer.DrawText(statsText, {x, y}, style, kStatsText).height);
    for (const Line& line : _lines) {
        y += kLineGap;
        // Takes the same maximum as the measuring pass; without it an empty line could collapse
        // here and the rows below would move up from their measured places.
        y += static_cast<float>(std::max(renderer.DrawText(line.text, {x, y}, style, kText).height, lineHeight));
    }
    for (std::size_t i = 0; i < _bars.size(); ++i) {
        y += kLineGap;
        // Two gaps belong to a bar, one above its label and one between label and bar, matching
        // the sum made while measuring.
        y += static_cast<float>(renderer.DrawText(barLabels[i], {x, y}, style, kText).height) + kLineGap;
        DrawProgressBar(renderer, {x, y, kBarWidth, kBarHeight}, _bars[i].value);
        y += kBarHeight;
    }
}

}  // namespace eng::render
