#pragma once
// The developer's overlay: frame counter, FPS, text lines and progress bars the
// game sets by key, drawn by the engine over the game's picture every frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::render {

class Renderer;

// What the driver knows about the frame being drawn.
struct FrameStats {
    std::int64_t frame = 0;  // the engine's frame count
    double fps = 0;          // frames per real second, recently
};

// Keyed lines and bars in the order their keys were first set. Setting a key
// again replaces its content in place; clearing it removes it.
class DebugOverlay {
public:
    struct Line {
        std::string key;
        std::string text;
    };
    struct Bar {
        std::string key;
        float value;  // already clamped to 0…1
    };

    // Shows `text` (UTF-8) for `key`, e.g. SetLine("startup", "Loading 50%").
    void SetLine(const std::string& key, std::string text);
    void ClearLine(const std::string& key);
    // The text shown for `key`, if any.
    std::optional<std::string> LineText(const std::string& key) const;
    const std::vector<Line>& Lines() const { return _lines; }

    // Shows a bar labelled `key` filled to `value` (clamped to 0…1, NaN as 0).
    void SetProgress(const std::string& key, float value);
    void ClearProgress(const std::string& key);
    std::optional<float> Progress(const std::string& key) const;
    const std::vector<Bar>& Bars() const { return _bars; }

    // On by default; a hidden overlay draws nothing.
    void SetVisible(bool visible) { _visible = visible; }
    bool Visible() const { return _visible; }

    // The first line the overlay shows, e.g. "frame 120  60.0 fps".
    static std::string StatsText(const FrameStats& stats);

    // Draws the panel in the top-left corner over whatever is on the target.
    void Draw(Renderer& renderer, const FrameStats& stats) const;

private:
    std::vector<Line> _lines;
    std::vector<Bar> _bars;
    bool _visible = true;
};

}  // namespace eng::render
