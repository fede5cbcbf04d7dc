#pragma once
// Finds something on a desktop that can rumble.
#include <memory>

#include "engine/haptics/haptics_backend.h"

namespace eng {

// The first SDL haptic device with rumble, else the first game controller with rumble,
// else null (SDL cannot start its haptic or controller subsystems, or nothing is
// plugged in). Never throws.
std::unique_ptr<HapticsBackend> OpenDesktopHaptics();

}  // namespace eng
