#include "app/showcase_turns.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace duelwise {

void ShowcaseTurns::Start() {
    _startedAt = eng::Engine::Current().GetTime().time;
    Show(0);
}

void ShowcaseTurns::Update() {
    const std::size_t count = GameObject().ChildCount();
    if (count == 0) return;
    // From the start time rather than counted per frame, so the turns keep to the clock.
    const double elapsed = eng::Engine::Current().GetTime().time - _startedAt;
    const auto index = static_cast<std::size_t>(elapsed / seconds) % count;
    if (index != _shown) Show(index);
}

void ShowcaseTurns::Show(std::size_t index) {
    const std::size_t count = GameObject().ChildCount();
    for (std::size_t i = 0; i < count; ++i) GameObject().Child(i).SetActive(i == index);
    _shown = index;
}

}  // namespace duelwise
