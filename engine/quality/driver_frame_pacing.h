#pragma once
// Choosing the frame pacing adapter that fits a driver.
#include <memory>

#include "engine/quality/frame_pacing.h"

namespace eng {
class Driver;
}

namespace eng::quality {

// A new pacing forwarding to `driver`: a WindowFramePacing for a WindowDriver, a
// HeadlessFramePacing for a HeadlessDriver. The driver must outlive it. Throws
// std::invalid_argument naming the fix for any other kind of driver.
std::unique_ptr<IFramePacing> MakeFramePacing(Driver& driver);

}  // namespace eng::quality
