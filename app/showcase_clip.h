#pragma once
// For the Showcase scene (an author's scene, never loaded by the game): plays one state
// of the Animator on its own object from the start, and again every few seconds, so a
// kick or a stagger that falls back to idle is seen over and over.
#include <string>

#include "engine/animator/animation_event_receiver.h"
#include "engine/component.h"

namespace duelwise {

// The scene has no gameplay to answer the clips' events (hit frame, back to idle,
// walking): the clip takes them, so the animator does not report them as unheard, and
// counts them.
class ShowcaseClip : public eng::Behaviour, public eng::AnimationEventReceiver {
public:
    std::string state;  // the animator state to play
    double every = 0;   // seconds between plays; 0: once, at Start

    int EventsHeard() const { return _eventsHeard; }
    void OnAnimationEvent(const eng::AnimationEvent&) override { ++_eventsHeard; }

protected:
    void Start() override;
    void Update() override;

private:
    void PlayState();
    double _nextPlay = 0;
    int _eventsHeard = 0;
};

}  // namespace duelwise
