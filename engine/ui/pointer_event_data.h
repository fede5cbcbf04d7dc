#pragma once
// What a UI pointer handler learns about one pointer event.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/input_event.h"

namespace eng::ui {

// Positions are in screen pixels (origin top-left), like the engine's pointer events.
struct PointerEventData {
    PointerSource source = PointerSource::Mouse;
    std::int64_t pointerId = 0;   // 0 for the mouse; the finger's id for a touch
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where this pointer went down (its position while up)
    glm::vec2 delta{0.0f};          // movement since this pointer's previous event
    glm::vec2 wheel{0.0f};          // a wheel turn, in steps (x right, y up); zero otherwise
};

}  // namespace eng::ui
