#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {
// Below this speed (units a second) a glide has ended.
constexpr float kRestSpeed = 1;
// Within this distance (units) a snap or a spring back has arrived.
constexpr float kArrived = 0.5f;
}  // namespace

float ScrollMotion::RubberBand(float over, float viewSize) {
    if (!(viewSize > 0)) return 0;
    const float pull = std::abs(over);
    // Grows like the pull at first and never reaches the view's length.
    const float shown = viewSize * (1 - 1 / (pull * 0.55f / viewSize + 1));
    return over < 0 ? -shown : shown;
}

float ScrollMotion::Dragged(float pressedAt, float travel, float min, float max, float viewSize, MovementType type) {
    const float raw = pressedAt + travel;
    if (type == MovementType::Unrestricted) return raw;
    if (type == MovementType::Clamped) return std::clamp(raw, min, max);
    if (raw < min) return min + RubberBand(raw - min, viewSize);
    if (raw > max) return max + RubberBand(raw - max, viewSize);
    return raw;
}

void ScrollMotion::Jump(float position) {
    _position = position;
    _velocity = 0;
    _snap.reset();
}

void ScrollMotion::Release(float velocity, const ScrollSettings& settings) {
    _snap.reset();
    _velocity = settings.inertia && std::isfinite(velocity) ? velocity : 0;
}

void ScrollMotion::SnapTo(float target) {
    _snap = target;
    _velocity = 0;
}

bool ScrollMotion::Moving(float min, float max, const ScrollSettings& settings) const {
    if (_snap) return true;
    if (_velocity != 0) return true;
    return settings.movementType != MovementType::Unrestricted && (_position < min || _position > max);
}

void ScrollMotion::Step(float dt, float min, float max, const ScrollSettings& settings) {
    if (!(dt > 0)) return;
    if (_snap) {
        _position += (*_snap - _position) * (1 - std::exp(-settings.snapSpeed * dt));
        if (std::abs(*_snap - _position) < kArrived) {
            _position = *_snap;
            _snap.reset();
        }
        return;
    }
    const bool bounded = settings.movementType != MovementType::Unrestricted;
    const float bound = std::clamp(_position, min, max);
    if (bounded && _position != bound) {
        if (settings.movementType == MovementType::Clamped) {
            Jump(bound);
            return;
        }
        // A critically damped spring that takes about `elasticity` seconds; a glide
        // carrying it further out is absorbed by the spring.
        const float smoothTime = std::max(settings.elasticity, 0.0001f);
        const float omega = 2 / smoothTime;
        const float x = omega * dt;
        const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = _position - bound;
        const float temp = (_velocity + omega * change) * dt;
        _velocity = (_velocity - omega * temp) * decay;
        _position = bound + (change + temp) * decay;
        // Home, or over the edge into the bounds (the spring's approximation may cross it).
        const bool crossed = (_position - bound) * change <= 0;
        if (crossed || std::abs(_position - bound) < kArrived) Jump(bound);
        return;
    }
    if (_velocity == 0) return;
    _velocity *= std::pow(std::clamp(settings.decelerationRate, 0.0f, 1.0f), dt);
    _position += _velocity * dt;
    if (std::abs(_velocity) < kRestSpeed) _velocity = 0;
    if (settings.movementType == MovementType::Clamped && _position != std::clamp(_position, min, max)) {
        Jump(std::clamp(_position, min, max));
    }
}

}  // namespace eng::ui
