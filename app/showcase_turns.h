#pragma once
// For the Showcase scene: shows the children of its object one at a time, each for
// `seconds`, then the next, round and round (a wardrobe of skins and hats in turn).
#include <cstddef>

#include "engine/component.h"

namespace duelwise {

class ShowcaseTurns : public eng::Behaviour {
public:
    double seconds = 1.5;  // how long each child is shown (above 0)

    // The child shown now (0 before Start, and with no children).
    std::size_t Shown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(std::size_t index);
    double _startedAt = 0;
    std::size_t _shown = 0;
};

}  // namespace duelwise
