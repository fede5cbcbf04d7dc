#pragma once
// Components that hear the animation events of the animator on their own object.
#include "engine/animator/animation_event.h"

namespace eng {

// Implement it on a component on the animator's object; the animator calls it for every
// event, whatever its function name, so the receiver dispatches on event.functionName.
// A behaviour hears events only while it is active and enabled.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace eng
