/*
 * Picks the adapter that connects the quality settings to a concrete driver, by testing the
 * driver's runtime type.
 */
#include "engine/quality/driver_frame_pacing.h"

#include <stdexcept>

#include "engine/platform/headless_driver.h"
#include "engine/platform/window_driver.h"
#include "engine/quality/headless_frame_pacing.h"
#include "engine/quality/window_frame_pacing.h"

namespace eng::quality {

std::unique_ptr<IFramePacing> MakeFramePacing(Driver& driver) {
    if (auto* window = dynamic_cast<WindowDriver*>(&driver)) return std::make_unique<WindowFramePacing>(*window);
    if (auto* headless = dynamic_cast<HeadlessDriver*>(&driver)) return std::make_unique<HeadlessFramePacing>(*headless);
    // A driver that fails both casts ends here, so the caller gets an exception and never a null
    // pacing.
    throw std::invalid_argument(
        "eng::quality::MakeFramePacing knows the window and headless drivers only: give this kind of driver an "
        "IFramePacing adapter and choose it there");
}

}  // namespace eng::quality
