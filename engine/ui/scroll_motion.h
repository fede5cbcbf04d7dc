#pragma once
// How a scrolled position moves along one axis between its bounds: dragged with a rubber
// band past them, gliding on after a release, springing back inside, or easing to a
// snap target. Plain numbers, no scene: the scroll view keeps one per axis.
#include <optional>

namespace eng::ui {

// What happens at the bounds.
enum class MovementType {
    Unrestricted,  // no bounds
    Elastic,       // past them with resistance while dragged, springing back after
    Clamped,       // never past them
};

struct ScrollSettings {
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds the spring back takes, about
    bool inertia = true;             // a release glides on at the drag's speed
    float decelerationRate = 0.135f;  // share of the glide's speed kept after one second (0…1)
    float snapSpeed = 12;            // a snap closes this share of the distance per second, exponentially
};

// Positions grow as the content moves right (x) or up (y); `min` ≤ `max` are the bounds of
// the position, `viewSize` the view's length on the axis (how far a rubber band stretches).
// Main thread, one per axis.
class ScrollMotion {
public:
    // The position a drag from `pressedAt` by `travel` gives: as is inside the bounds,
    // past them by a band that stretches less the further it goes (Elastic) or at the bound (Clamped).
    static float Dragged(float pressedAt, float travel, float min, float max, float viewSize, MovementType type);
    // How far a rubber band of `viewSize` shows a pull of `over` units: less than `over`,
    // never more than the view, 0 for 0.
    static float RubberBand(float over, float viewSize);

    float Position() const { return _position; }
    float Velocity() const { return _velocity; }
    // Moves at once and stops (a drag, a layout change); forgets a snap.
    void Jump(float position);
    // A release at `velocity` units a second: glides on with inertia, else stops.
    void Release(float velocity, const ScrollSettings& settings);
    // Eases to `target` from here, replacing a glide.
    void SnapTo(float target);
    std::optional<float> SnapTarget() const { return _snap; }
    // Whether it still moves on its own (a glide, a spring back or a snap).
    bool Moving(float min, float max, const ScrollSettings& settings) const;
    // One step of `dt` seconds: a snap eases to its target (and ends there within half a
    // unit); otherwise a glide slows by the deceleration rate, and outside the bounds an
    // Elastic position springs back (a critically damped spring) while Clamped stops at the bound.
    void Step(float dt, float min, float max, const ScrollSettings& settings);

private:
    float _position = 0;
    float _velocity = 0;
    std::optional<float> _snap;
};

}  // namespace eng::ui
