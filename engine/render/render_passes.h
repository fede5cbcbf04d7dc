#pragma once
// The frame as an ordered list of passes, so that one wrapper (the render scale) takes
// the whole frame and nobody composes frames by hand.
//
// The game's frame, in order (the order keys below):
//   1. background (kBackgroundPass) – the frame's clear colour: the bars beside the view
//   2. world      (kWorldPass)      – every enabled camera by depth, world canvases among
//                                     its objects
//   3. UI         (kUiPass)         – every screen canvas by sorting order, on top
//   4. console    (kDevConsolePass) – the developer console, over everything (development
//                                     builds only; see engine/devconsole/dev_console.h)
// A pass added later takes its place by its key; equal keys draw in the order added.
#include <functional>
#include <string>
#include <vector>

namespace eng::render {

class Renderer;

inline constexpr int kBackgroundPass = 0;
inline constexpr int kWorldPass = 1000;
inline constexpr int kUiPass = 2000;
inline constexpr int kDevConsolePass = 3000;

// Main thread only. A pass that throws ends the frame's drawing there; the caller (the
// driver's draw hook) reports it, as it did for a hand-written frame.
class RenderPasses {
public:
    using Pass = std::function<void(Renderer&)>;

    // Adds `pass` as `name` at `order`. Throws ArgumentNullException("pass") for an
    // empty one and std::invalid_argument when `name` is empty or already in the list.
    void Add(int order, std::string name, Pass pass);
    // Takes pass `name` out; false when there is none.
    bool Remove(const std::string& name);
    // The passes' names in drawing order.
    std::vector<std::string> Names() const;

    // Runs every pass in order on `renderer`.
    void Draw(Renderer& renderer) const;

private:
    struct Entry {
        int order;
        std::string name;
        Pass pass;
    };
    std::vector<Entry> _passes;  // kept in drawing order
};

}  // namespace eng::render
