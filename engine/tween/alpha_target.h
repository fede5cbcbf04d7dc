#pragma once
// What alpha tweens (and the animator's "alpha" curves) drive: anything with an opacity.
namespace eng {

// An opacity from 0 (invisible) to 1 (opaque), implemented by components such as the
// GUI's canvas groups. Back and elastic easings overshoot, so SetAlpha may receive values
// slightly outside [0, 1]; a target clamps them if it must.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace eng
