#pragma once
// The easing curves tweens shape their progress with: the classic in / out / in-out
// families of power, sine, exponential, circular, back, elastic and bounce curves.
#include <string_view>

namespace eng {

// "In" starts slowly, "Out" ends slowly, "InOut" does both, mirrored about the middle.
// Back overshoots by 10% (InBack dips to -0.1 before rising, OutBack peaks at 1.1 before
// settling); elastic springs past both ends; bounce rebounds off the end value.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// How far from start (0) to end (1) the value is at time fraction `t` of the way.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; `t` outside [0, 1] is
// clamped. Back and elastic curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// The enumerator's name ("OutBack"), for messages and test output.
std::string_view EaseName(Ease ease);

}  // namespace eng
