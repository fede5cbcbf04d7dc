// The rate-us manager: its schedule, the unconditional show, and its enable routine.
#include "managers/m_rate_us.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "managers/support/manager_scene.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CRateUs;
using Nimbrel::HyperCasualTemplate::Managers::MRateUs;

class MRateUsTest : public managers_test::ManagerScene {
protected:
    // Adds the manager with a counting callback in place of a real dialog. The callback captures
    // the fixture, so the count is shared with the tests.
    MRateUs& AddRateUs() {
        return eng::SceneObject::Create("MRateUs").AddComponent<MRateUs>([this](CGUI& g) {
            EXPECT_EQ(&g, gui.get()) << "the dialog is shown through the awaited CGUI";
            ++shown;
        });
    }
    std::shared_ptr<CRateUs> RateUs() const { return App::Common().Resolve<CRateUs>(); }
    // The levels from 0 to 16 at which RateUsCheck shows the dialog.
    std::vector<int> DueLevels() {
        // Sets each level in turn, runs the check and compares the counter before and after, so
        // dialogs shown earlier do not matter. The data contract and the manager have to be
        // registered first.
        std::vector<int> due;
        for (int level = 0; level <= 16; ++level) {
            data->CurrentLevelNumber = level;
            const int before = shown;
            RateUs()->RateUsCheck.Execute();
            if (shown > before) due.push_back(level);
        }
        return due;
    }

    int shown = 0;
};

// Levels 0 to 16 are tried, so a frequency of 7 gives 7 and 14, and 20 gives none. A frequency of
// 0 means never, and level 0 is not due although it is a multiple of every number.
TEST_F(MRateUsTest, TheCheckShowsTheDialogAtEveryLevelAboveZeroThatIsAMultipleOfTheFrequency) {
    struct Case {
        std::int32_t frequency;
        std::vector<int> due;
    };
    const std::vector<Case> cases = {
        {5, {5, 10, 15}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {0, {}},
        {7, {7, 14}},
        {20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency));
        SetCore(c.frequency);
        RegisterAll();
        AddRateUs();
        ASSERT_NE(RateUs(), nullptr);
        EXPECT_EQ(DueLevels(), c.due);
        // The same expectation is checked on the static rule directly, so a mismatch shows whether
        // the rule or the wiring around it is at fault.
        for (int level = 0; level <= 16; ++level) {
            const bool due = std::find(c.due.begin(), c.due.end(), level) != c.due.end();
            EXPECT_EQ(MRateUs::IsDue(level, c.frequency), due) << "level " << level;
        }
        Reset();
        shown = 0;
    }
    // In C++ both -5 % 5 and 10 % -5 are 0, so a bare remainder test would call these due. The
    // rule also needs a level and a frequency above zero.
    EXPECT_FALSE(MRateUs::IsDue(-5, 5)) << "a level before the first is never due";
    EXPECT_FALSE(MRateUs::IsDue(10, -5));
}

// Frequency 0 at level 0 is a case in which the scheduled check shows nothing, which proves that
// this request does not go through the schedule.
TEST_F(MRateUsTest, RateUsShowsTheDialogEveryTimeWhateverTheFrequencyAndLevel) {
    SetCore(0);
    RegisterAll();
    AddRateUs();
    data->CurrentLevelNumber = 0;
    RateUs()->RateUs.Execute();
    RateUs()->RateUs.Execute();
    EXPECT_EQ(shown, 2);
}

TEST_F(MRateUsTest, ItRegistersOnlyOnceDataConfigAndGuiAreThereAndDisablingWithdrawsIt) {
    auto& manager = AddRateUs();
    RegisterConfig();
    RegisterGui();
    EXPECT_EQ(RateUs(), nullptr) << "CData comes first";
    RegisterData();
    const auto contract = RateUs();
    ASSERT_NE(contract, nullptr);

    manager.SetEnabled(false);
    EXPECT_EQ(RateUs(), nullptr);
    // The caller still holds the contract after it was withdrawn, so the request can be made but
    // finds no handler.
    contract->RateUs.Execute();
    EXPECT_EQ(shown, 0) << "a disabled manager shows nothing";
    // The data, configuration and interface contracts are all still registered, so enabling
    // completes at once, without a frame.
    manager.SetEnabled(true);
    EXPECT_EQ(RateUs(), contract) << "the same contract again";
    contract->RateUs.Execute();
    EXPECT_EQ(shown, 1);
}

TEST_F(MRateUsTest, ADialogThatCannotBeShownIsLoggedAndTheRequestReturns) {
    RegisterAll();
    eng::SceneObject::Create("MRateUs").AddComponent<MRateUs>([](CGUI&) {
        throw eng::InvalidOperationException("GuiPool has no template for RateUsScreen");
    });
    dwtest::LogCapture log;
    // The exception from the callback is caught on the way and logged once, so the code that asked
    // for the dialog carries on.
    EXPECT_NO_THROW(RateUs()->RateUs.Execute());
    const auto exceptions = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].condition.find("GuiPool has no template for RateUsScreen"), std::string::npos);
}

// The constructor itself rejects an empty callback, so the mistake surfaces when the manager is
// made and not at the first request. No scene is needed for that.
TEST(MRateUs, MadeWithoutAWayToShowTheDialogNamesTheArgument) {
    try {
        MRateUs manager{MRateUs::ShowRateUsDialog{}};
        ADD_FAILURE() << "no exception";
    } catch (const eng::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "showDialog");
    }
}

}  // namespace
