/*
 * Turns each kind of tween into a getter, a setter and an end value, packs them into a track and
 * hands it to the current main loop's runner, which calls Start once and then Apply as the tween
 * advances. Alpha and transform tracks hold plain references to what they write, so they depend on
 * the target object passed along with them: the runner checks it before each use of the track.
 * Kills and queries look the runner up without making one, and answer false or 0 when there is
 * none.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/tween/tween_runner.h"

namespace eng {
namespace {

// A value read at the start and moved from there to `to`.
template <class Value, class Get, class Set>
class ValueTrack final : public detail::TweenTrack {
public:
    ValueTrack(Get get, Set set, Value to) : _get(std::move(get)), _set(std::move(set)), _from(), _to(to) {}
    void Start() override { _from = _get(); }
    // `eased` is not clamped, so overshoot carries through: from 2 to 4, an eased value of 1.1
    // writes 4.2.
    void Apply(float eased) override { _set(_from + (_to - _from) * eased); }

private:
    Get _get;
    Set _set;
    Value _from;
    Value _to;
};

// Deduces the lambda types, which callers cannot spell out.
template <class Value, class Get, class Set>
std::unique_ptr<detail::TweenTrack> Track(Get get, Set set, Value to) {
    return std::make_unique<ValueTrack<Value, Get, Set>>(std::move(get), std::move(set), to);
}

}  // namespace

Tween Tweens::Make(std::unique_ptr<detail::TweenTrack> track, double duration, Object* target, const char* factory) {
    // Checked before the runner is fetched, so a bad duration adds nothing; the negated comparison
    // also catches NaN.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        throw std::invalid_argument(std::string("Tweens::") + factory +
                                    ": the duration must be 0 or more seconds (got " + std::to_string(duration) + ")");
    }
    auto data = detail::TweenRunner::Current().Add(std::move(track), duration, target);
    return Tween(data, data->id);
}

Tween Tweens::Alpha(IAlphaTarget& target, float to, double duration) {
    // A cast across to the object's other base; it gives null when the alpha target is not also an
    // Object.
    auto* object = dynamic_cast<Object*>(&target);
    if (object == nullptr) {
        throw InvalidOperationException(
            "Tweens::Alpha needs an alpha target that is a component, so the tween can stop when it is destroyed; "
            "for anything else use Tweens::Float(from, to, duration, setter) with SetTarget(owner)");
    }
    return Make(Track([&target] { return target.Alpha(); }, [&target](float a) { target.SetAlpha(a); }, to),
                duration, object, "Alpha");
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, double duration) {
    return Make(Track([&transform] { return transform.LocalScale(); },
                      [&transform](glm::vec3 v) { transform.SetLocalScale(v); }, to),
                duration, &transform.Owner(), "Scale");
}

Tween Tweens::LocalPosition(Transform& transform, glm::vec3 to, double duration) {
    return Make(Track([&transform] { return transform.LocalPosition(); },
                      [&transform](glm::vec3 v) { transform.SetLocalPosition(v); }, to),
                duration, &transform.Owner(), "LocalPosition");
}

// Both ends are world positions and the start is read only once, so a parent that moves meanwhile
// does not shift the path.
Tween Tweens::Position(Transform& transform, glm::vec3 to, double duration) {
    return Make(Track([&transform] { return transform.Position(); },
                      [&transform](glm::vec3 v) { transform.SetPosition(v); }, to),
                duration, &transform.Owner(), "Position");
}

Tween Tweens::Float(float from, float to, double duration, std::function<void(float)> setter) {
    // Refused here, at the call that made the mistake; otherwise it would only surface as a logged
    // error at the first advance.
    if (!setter) throw ArgumentNullException("setter");
    return Make(Track([from] { return from; }, std::move(setter), to), duration, nullptr, "Float");
}

bool Tweens::Kill(int id, bool complete) {
    auto* runner = detail::TweenRunner::TryCurrent();
    return runner != nullptr && runner->Kill(id, complete);
}

int Tweens::KillTweensOf(const Object& target, bool complete) {
    auto* runner = detail::TweenRunner::TryCurrent();
    if (runner == nullptr) return 0;
    // Null when `target` is not a scene object; only tweens tied to exactly that object then
    // match.
    const auto* object = dynamic_cast<const SceneObject*>(&target);
    return runner->KillWhere(
        [&target, object](const detail::TweenData& tween) {
            const Object* own = tween.target.Get();
            // Tweens without a target, such as a Float tween never given one, are left running.
            if (own == nullptr) return false;
            if (own == &target) return true;
            const auto* component = dynamic_cast<const Component*>(own);
            return object != nullptr && component != nullptr && &component->GameObject() == object;
        },
        complete);
}

int Tweens::KillAll(bool complete) {
    auto* runner = detail::TweenRunner::TryCurrent();
    if (runner == nullptr) return 0;
    // The runner picks its list before killing, so tweens made by completion callbacks along the
    // way survive and are not counted.
    return runner->KillWhere([](const detail::TweenData&) { return true; }, complete);
}

bool Tweens::IsActive(int id) {
    auto* runner = detail::TweenRunner::TryCurrent();
    return runner != nullptr && runner->IsActive(id);
}

int Tweens::ActiveCount() {
    auto* runner = detail::TweenRunner::TryCurrent();
    return runner == nullptr ? 0 : runner->ActiveCount();
}

}  // namespace eng
