// Choosing the pacing adapter by the driver's kind. The window and headless kinds are
// exercised through the game (tests/app/game_test.cpp) and their own adapters' tests.
#include "engine/quality/driver_frame_pacing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/driver.h"

namespace {

// A driver of neither known kind; it never starts, since only its kind is looked at.
class UnknownKindOfDriver final : public eng::Driver {
protected:
    void PumpEvents() override {}
    double NextFrameTime() override { return 0; }
    void Present() override {}
    void Pace(bool) override {}
    bool KeepsFrameAfterPresent() const override { return true; }
};

TEST(DriverFramePacing, ADriverOfAnotherKindIsRefusedNamingTheFix) {
    UnknownKindOfDriver driver;
    try {
        eng::quality::MakeFramePacing(driver);
        ADD_FAILURE() << "made a pacing for a driver it cannot reach";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("IFramePacing adapter"), std::string::npos) << e.what();
    }
}

}  // namespace
