#pragma once
// Taps that no UI element takes, into the world: a ray from the main camera through the
// tap, to the click handlers of what it hits (rules in world_click_handler.h).
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/platform/input_event.h"
#include "engine/rx/disposable.h"
#include "engine/world/ray.h"

namespace eng {
class SceneObject;
}
namespace eng::ui {
class UiSystem;
}

namespace eng::physics {

// Listens to `ui`'s unclaimed presses for as long as it lives (`ui` must outlive it).
// The camera draws into the game's view, so a tap is turned into a ray by its place in
// that rectangle; taps on the bars beside the view, or with no main camera, go nowhere.
class WorldPointer {
public:
    explicit WorldPointer(ui::UiSystem& ui);
    ~WorldPointer();
    WorldPointer(const WorldPointer&) = delete;
    WorldPointer& operator=(const WorldPointer&) = delete;

    // The ray from Camera::Main() through output pixel `position`, or nullopt.
    std::optional<world::Ray> RayThrough(glm::vec2 position) const;

private:
    using Key = std::pair<PointerSource, std::int64_t>;
    struct Press {
        WeakRef<SceneObject> target;  // the handler object it went down on, or null
        glm::vec2 position{0.0f};
    };
    void Handle(const PointerEvent& event);

    ui::UiSystem& _ui;
    std::map<Key, Press> _pressed;  // per pointer that went down on the world
    rx::Disposable _subscription;
};

}  // namespace eng::physics
