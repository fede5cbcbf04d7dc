#pragma once
// The overhead health bar's arithmetic: how much of its fill one hit takes.
#include <algorithm>
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate::OverheadBar {

// The fill after a hit of `hit` on a fighter of `hpBase` health: fill − hit ÷ hpBase, worked
// as (100 / (hpBase / hit)) / 100 in floating point as the fighting code writes it, and
// kept within 0…1 as the bar's image keeps it. A hit of 0 takes nothing; a fighter
// without health (hpBase 0 or less) has an empty bar.
inline float FillAfterHit(float fill, std::int32_t hit, std::int32_t hpBase) {
    if (hpBase <= 0) return 0;
    const float share = (100.0f / (static_cast<float>(hpBase) / static_cast<float>(hit))) / 100.0f;
    return std::clamp(fill - share, 0.0f, 1.0f);
}

}  // namespace Nimbrel::HyperCasualTemplate::OverheadBar
