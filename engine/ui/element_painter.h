#pragma once
// Drawing a laid-out list of UI graphics, on the screen or on a world canvas's picture.
#include <set>
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"

namespace eng::render {
class Renderer;
}

namespace eng::ui {

class SpriteCache;

// Main thread only.
class ElementPainter {
public:
    // Each element bottom first, with its canvas groups' alpha (invisible ones skipped),
    // inside its clip. Leaves the last element's clip set.
    // A graphic that fails to draw is reported to the log (once per message) and skipped.
    void Draw(const std::vector<UiElement>& elements, render::Renderer& renderer, SpriteCache& sprites);

private:
    std::set<std::string> _reported;
};

}  // namespace eng::ui
