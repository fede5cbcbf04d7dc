#pragma once
// A scripted finger tap on a laid-out UI element: down and up over its middle, queued
// for the next frame's input.
#include <glm/vec2.hpp>

#include "engine/platform/input_event.h"
#include "engine/platform/input_queue.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace dwtest {

// The middle of `object`'s rectangle on the screen (its RectTransform's, as last laid out).
inline glm::vec2 ScreenMiddle(const eng::RectTransform& rect) {
    const auto r = rect.ScreenRect();
    return {static_cast<float>(r.x) + static_cast<float>(r.w) / 2,
            static_cast<float>(r.y) + static_cast<float>(r.h) / 2};
}

// Queues a touch down and up at `at` on `input`.
inline void QueueTap(eng::InputQueue& input, glm::vec2 at) {
    for (const auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up}) {
        eng::PointerEvent e;
        e.source = eng::PointerSource::Touch;
        e.phase = phase;
        e.pointerId = 1;
        e.pressed = phase == eng::PointerPhase::Down;
        e.position = at;
        input.Push(e);
    }
}

}  // namespace dwtest
