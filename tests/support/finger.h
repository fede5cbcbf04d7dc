#pragma once
// A player's finger and keyboard for headless tests: taps on what is laid out, key presses,
// queued for the next frame's input step.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <string>

#include "engine/platform/driver.h"
#include "engine/platform/input_event.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/key.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"

namespace dwtest {

// The middle of `object`'s rectangle as laid out now; a test failure (and the origin) when
// it has none.
inline glm::vec2 MiddleOf(const eng::SceneObject& object) {
    const auto* rect = object.GetComponent<eng::RectTransform>();
    EXPECT_NE(rect, nullptr) << object.Name() << " is not laid out";
    if (rect == nullptr) return {0, 0};
    const auto r = rect->ScreenRect();
    return {static_cast<float>(r.x) + static_cast<float>(r.w) / 2,
            static_cast<float>(r.y) + static_cast<float>(r.h) / 2};
}

// A finger (pointer 1) down and up at `at`.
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

// `key` pressed and let go.
inline void QueueKeyPress(eng::InputQueue& input, eng::Key key) {
    input.Push(eng::KeyEvent{key, true, false});
    input.Push(eng::KeyEvent{key, false, false});
}

// The object at `path` below `root`; a test failure (and `root`) when there is none.
inline eng::SceneObject& At(eng::SceneObject& root, const std::string& path) {
    eng::SceneObject* found = eng::ui::FindByPath(root, path);
    EXPECT_NE(found, nullptr) << root.Name() << "/" << path;
    return found != nullptr ? *found : root;
}

// A tap on the middle of `object`, then one frame.
inline void TapAndStep(eng::Driver& driver, const eng::SceneObject& object) {
    QueueTap(driver.Input(), MiddleOf(object));
    driver.Step();
}

// A press of `key`, then one frame.
inline void KeyAndStep(eng::Driver& driver, eng::Key key) {
    QueueKeyPress(driver.Input(), key);
    driver.Step();
}

}  // namespace dwtest
