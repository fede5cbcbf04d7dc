#pragma once
// The hook through which the quality settings reach the driver's frame pacing.
namespace eng::quality {

// Implemented by whatever paces frames (a driver, or an adapter over one). Main thread only.
class IFramePacing {
public:
    virtual ~IFramePacing() = default;
    // `framesPerSecond`: the rate to keep by waiting, 0 for no limit; `vSyncCount`: display
    // refreshes to wait per frame, 0 for none (then the rate governs).
    virtual void ApplyFramePacing(int framesPerSecond, int vSyncCount) = 0;
};

}  // namespace eng::quality
