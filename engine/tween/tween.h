#pragma once
// A handle to one running tween, for setting it up in the statement that creates it:
//
//   int id = eng::Tweens::Scale(t, {1, 1, 1}, 0.5).SetEase(eng::Ease::OutBack).SetDelay(0.2)
//                .OnComplete([this] { EffectEnded(); }).Id();
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace eng {

class Object;

namespace detail {
struct TweenData;
}

// How a tween of several passes repeats: each pass from the start again, or every second
// pass back from the end to the start (the easing curve then plays backwards in time).
enum class LoopType { Restart, Yoyo };

// Copyable and cheap; it does not keep the tween alive. Setting up a tween that has
// finished or was killed changes nothing and writes a warning naming the tween.
// Settings take effect from the tween's next advance.
class Tween {
public:
    // An empty handle (Id() 0), as for "no tween running".
    Tween() = default;

    // The id Tweens::Kill takes; never 0 for a tween that was made, never reused.
    int Id() const { return _id; }
    // True until the tween completes or is killed (or its target is destroyed).
    bool IsActive() const;

    // The curve of each pass; OutQuad unless set.
    Tween& SetEase(Ease ease);
    // Seconds (on the tween's clock) before the first pass starts; once, not per loop.
    // The start value is read when the delay is over; once it is, SetDelay only warns.
    // Throws std::invalid_argument for a negative or non-finite delay.
    Tween& SetDelay(double seconds);
    // `count` passes (1: play once), or -1 for endless. Throws std::invalid_argument for
    // 0 or anything below -1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled (real) time instead of game time, so pausing the game with a
    // time scale of 0 does not stop it: for GUI fades and popups.
    Tween& SetUnscaled(bool unscaled = true);
    // Ties the tween to `target`'s life: once it is destroyed the tween stops without
    // touching anything; Tweens::KillTweensOf finds the tween by it. Transform and alpha
    // tweens are tied to their object already; this is for Float tweens.
    Tween& SetTarget(Object& target);
    // Called after every advance that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);
    // Called at the end of every pass (each half cycle of a yoyo), the last one included,
    // before OnComplete; once per pass ended, also when one frame ends several. A kill
    // ends no pass, so it calls nothing here.
    Tween& OnStepComplete(std::function<void()> callback);
    // Called once when the last pass ends, or when the tween is killed with completion.
    Tween& OnComplete(std::function<void()> callback);

    // Tweens::Kill(Id(), complete).
    bool Kill(bool complete = false) const;

private:
    friend class Tweens;
    Tween(std::weak_ptr<detail::TweenData> data, int id) : _data(std::move(data)), _id(id) {}
    // The tween while it runs; null (after a warning naming `setting`) once it has ended.
    detail::TweenData* Live(const char* setting) const;

    std::weak_ptr<detail::TweenData> _data;
    int _id = 0;
};

}  // namespace eng
