#pragma once
// A frame pacing that only remembers what it was told, for tests of the quality settings.
#include <vector>

#include "engine/quality/frame_pacing.h"

namespace dwtest {

class RecordingFramePacing final : public eng::quality::IFramePacing {
public:
    struct Applied {
        int framesPerSecond;
        int vSyncCount;
        bool operator==(const Applied&) const = default;
    };
    void ApplyFramePacing(int framesPerSecond, int vSyncCount) override { applied.push_back({framesPerSecond, vSyncCount}); }

    std::vector<Applied> applied;
};

}  // namespace dwtest
