#include "app/showcase_clip.h"

#include "engine/animator/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace duelwise {

void ShowcaseClip::Start() {
    PlayState();
    _nextPlay = eng::Engine::Current().GetTime().time + every;
}

void ShowcaseClip::Update() {
    if (every <= 0) return;
    const double now = eng::Engine::Current().GetTime().time;
    if (now < _nextPlay) return;
    PlayState();
    // From the planned time, not from now, so a long frame does not make the beat drift.
    _nextPlay += every;
    if (_nextPlay <= now) _nextPlay = now + every;
}

void ShowcaseClip::PlayState() {
    auto* animator = GetComponent<eng::Animator>();
    if (animator == nullptr) {
        eng::Log::Warning("ShowcaseClip: no Animator on its object (add one before it)", this);
        return;
    }
    animator->Play(state);  // an unknown state is logged by the animator
}

}  // namespace duelwise
