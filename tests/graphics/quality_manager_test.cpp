// The quality manager: the first start's rating and its thresholds, later starts reading
// the stored level, bad stored values, switching by hand, the frame rate, the density
// rule, and configurations or presets that lack a level.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/exceptions.h"
#include "graphics/quality_scene.h"

namespace {

using namespace graphics_test;

// Checks how a quality level is chosen, stored, applied and announced. AddManager gives an enabled
// manager that waits; InitManager then reads the level from the store, or rates the device and
// stores the result, and applies the preset and frame rate. SetQuality changes the level later and
// notifies listeners. The tests control the rating, store, display and presets from outside and
// read the results there, in the log and from the manager. Several tests run a number of cases in
// one fixture, destroying the manager and running a frame between them.
class QualityManagerStart : public QualityScene {};

TEST_F(QualityManagerStart, EnablingOnlyPublishesAndRegistersTheManager) {
    auto& manager = AddManager();
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract()->QualityManager.Value(), &manager);
    // Neither rated nor stored: that work is left to InitManager, so others can find the manager
    // and start listening before the first level is read.
    EXPECT_EQ(rating.rated, 0);
    EXPECT_FALSE(store->HasKey("qualitySettings"));
}

TEST_F(QualityManagerStart, TheFirstStartRatesTheDeviceAndStoresTheLevelItsScoreFallsIn) {
    struct Case {
        double score;
        Quality level;
    };
    // Thresholds 100/200/300; each bound belongs to the lower level.
    const std::vector<Case> cases = {{50, Quality::Low},     {100, Quality::Low},    {100.5, Quality::Medium},
                                     {200, Quality::Medium}, {200.5, Quality::High}, {300, Quality::High},
                                     {300.5, Quality::Ultra}, {9000, Quality::Ultra}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // A level stored by the case before would be used as it is, and the new score never asked
        // for.
        store->DeleteAll();
        rating.score = c.score;
        rating.rated = 0;
        auto& manager = AddManager();
        manager.InitManager();
        EXPECT_EQ(rating.rated, 1);
        EXPECT_EQ(manager.Quality(), c.level);
        // The default of -1 is no level, so a missing key cannot pass for Low, which is stored as
        // 0.
        EXPECT_EQ(store->GetInt("qualitySettings", -1), static_cast<int>(c.level));
        EXPECT_EQ(presets.CurrentPreset().name, Nimbrel::GameGraphics::QualityName(c.level));
        engine.Destroy(manager.GameObject());
        engine.Frame(0.02);
    }
}

TEST_F(QualityManagerStart, TheLogNamesTheScoreTheFrameRateAndTheLevel) {
    struct Case {
        double score;
        int stored;
        const char* rating;
        const char* frameRate;
        const char* level;
    };
    // The two scores lie on either side of the Medium bound, so the half point changes the level
    // and the frame rate with it. A whole score is written without decimals.
    const std::vector<Case> cases = {
        {200, 1, "Device Rating: 200", "Target frame rate: Fps30", "Quality level: Medium"},
        {200.5, 2, "Device Rating: 200.5", "Target frame rate: Fps60", "Quality level: High"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        store->DeleteAll();
        // Each line is expected once per case, so the lines of the case before must go.
        log.messages.clear();
        rating.score = c.score;
        auto& manager = AddManager();
        manager.InitManager();
        EXPECT_EQ(store->GetInt("qualitySettings", -1), c.stored);
        ExpectLoggedOnce(eng::LogType::Log, c.rating);
        ExpectLoggedOnce(eng::LogType::Log, c.frameRate);
        ExpectLoggedOnce(eng::LogType::Log, c.level);
        engine.Destroy(manager.GameObject());
        engine.Frame(0.02);
    }
}

TEST_F(QualityManagerStart, ARatingOf0IsTheWeakestDevice) {
    rating.score = 0;
    AddManager().InitManager();
    EXPECT_EQ(store->GetInt("qualitySettings", -1), 0);
    ExpectLoggedOnce(eng::LogType::Log, "Can't calculate Device Rating");
    // The usual score line must be absent, as the message above takes its place; the search from
    // position 0 looks at the start of the line only.
    for (const auto& m : log.OfType(eng::LogType::Log)) EXPECT_EQ(m.condition.rfind("Device Rating: ", 0), std::string::npos);
    ExpectLoggedOnce(eng::LogType::Log, "Quality level: Low");
}

TEST_F(QualityManagerStart, ALaterStartUsesTheStoredLevelWithoutRatingEvenWhenTheThresholdsChanged) {
    rating.score = 150;
    auto& first = AddManager();
    first.InitManager();
    ASSERT_EQ(store->GetInt("qualitySettings", -1), 1);
    engine.Destroy(first.GameObject());
    engine.Frame(0.02);
    Restart();
    // The first start has already counted one rating; zeroed here, the counter shows whether the
    // second start rates again.
    rating.rated = 0;
    auto& manager = AddManager();
    // Set before InitManager, where they would count. Since the level comes from the store, 150
    // remains Medium even though it is above the new top bound of 30.
    manager.SetRatingThresholds(10, 20, 30);  // would make 150 Ultra
    manager.InitManager();
    EXPECT_EQ(rating.rated, 0);
    EXPECT_EQ(manager.Quality(), Quality::Medium);
    EXPECT_EQ(presets.CurrentPreset().name, "Medium");
}

TEST_F(QualityManagerStart, AStoredValueThatIsNoLevelIsReportedAndTheDeviceRatedAgain) {
    struct Case {
        const char* name;
        std::function<void(eng::KeyValueStore&)> store;
        const char* shown;
    };
    // 7 and -1 are integers outside 0 to 3, and the third entry is text under a key that should
    // hold a number. The warning shows the value as found, with text in quotes, so the two kinds
    // can be told apart.
    const std::vector<Case> cases = {
        {"above Ultra", [](eng::KeyValueStore& s) { s.SetInt("qualitySettings", 7); }, "(7)"},
        {"negative", [](eng::KeyValueStore& s) { s.SetInt("qualitySettings", -1); }, "(-1)"},
        {"a level's name instead of its number", [](eng::KeyValueStore& s) { s.SetString("qualitySettings", "High"); },
         "(\"High\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        c.store(*store);
        // 250 lies between the bounds 200 and 300, so the new rating gives High, stored as 2.
        rating.score = 250;
        rating.rated = 0;
        auto& manager = AddManager();
        manager.InitManager();
        EXPECT_EQ(rating.rated, 1);
        EXPECT_EQ(manager.Quality(), Quality::High);
        EXPECT_EQ(store->GetInt("qualitySettings", -1), 2) << "the new level replaces the bad value";
        ExpectLoggedContaining(eng::LogType::Warning, {"\"qualitySettings\"", c.shown, "0…3"});
        engine.Destroy(manager.GameObject());
        engine.Frame(0.02);
    }
}

class QualityManagerSwitch : public QualityScene {};

TEST_F(QualityManagerSwitch, SetQualityStoresSwitchesAndNotifiesButKeepsTheStartUpFrameRate) {
    rating.score = 150;  // Medium: 30 frames a second
    auto& manager = AddManager();
    manager.InitManager();
    ASSERT_EQ(presets.TargetFrameRate(), 30);
    // Kept as a copy, so that it can be compared after the switch with what the manager then
    // holds.
    const QualityData startUp = manager.CurrentQualityData();
    int told = 0;
    // Added after InitManager, so the one call counted below belongs to SetQuality.
    manager.AddQualityChangedListener([&] { ++told; });
    manager.SetQuality(Quality::Ultra);
    EXPECT_EQ(manager.Quality(), Quality::Ultra);
    EXPECT_EQ(store->GetInt("qualitySettings", -1), 3);
    EXPECT_EQ(presets.CurrentPreset().name, "Ultra");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(presets.TargetFrameRate(), 30) << "Ultra's 60 waits for the next start";
    EXPECT_EQ(manager.CurrentQualityData(), startUp);
    // Reopening the store drops what was merely held in memory, so the 3 read next must have been
    // written out by SetQuality itself.
    Restart();
    EXPECT_EQ(store->GetInt("qualitySettings", -1), 3) << "flushed: the next start reads it";
}

TEST_F(QualityManagerSwitch, ALevelOutsideTheEnumerationIsRefused) {
    auto& manager = AddManager();
    // 4 is one past Ultra. The refusal has to come before anything is written, so the key is still
    // missing afterwards.
    EXPECT_THROW(manager.SetQuality(static_cast<Quality>(4)), std::invalid_argument);
    EXPECT_FALSE(store->HasKey("qualitySettings"));
}

TEST_F(QualityManagerSwitch, ListenersAreToldInOrderFromTheFirstReadAndRemovedOnesNoLonger) {
    rating.score = 250;
    auto& manager = AddManager();
    std::vector<std::string> told;
    manager.AddQualityChangedListener([&] { told.push_back("first"); });
    const auto second = manager.AddQualityChangedListener([&] { told.push_back("second"); });
    // Placed between two others: its exception is logged and the listener after it is still told.
    // It stays registered and throws again at the second notification, which must not stop
    // "fourth" either.
    manager.AddQualityChangedListener([&] { throw std::runtime_error("a broken dependent"); });
    manager.AddQualityChangedListener([&] { told.push_back("fourth"); });
    manager.InitManager();
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second", "fourth"}));
    EXPECT_EQ(log.OfType(eng::LogType::Exception).size(), Nimbrel::Utils::NimbrelLog::WritesEnabled ? 1u : 0u);
    // Removal goes by the value returned when adding, since two std::function objects cannot be
    // compared with each other.
    manager.RemoveQualityChangedListener(second);
    manager.RemoveQualityChangedListener(12345);  // unknown: ignored
    told.clear();
    manager.SetQuality(Quality::Low);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "fourth"}));
    // An empty function is refused when it is added, not when the next notification would call it.
    EXPECT_THROW(manager.AddQualityChangedListener({}), eng::ArgumentNullException);
}

class QualityManagerSettings : public QualityScene {};

TEST_F(QualityManagerSettings, TheLevelsFrameRateBecomesTheTargetAndVerticalSyncStepsAside) {
    rating.score = 250;  // High: 60 frames a second
    // Set to something other than 0 first, so that the 0 below can only be the manager's doing.
    presets.SetVSyncCount(2);
    auto& manager = AddManager();
    manager.InitManager();
    EXPECT_EQ(presets.TargetFrameRate(), 60);
    EXPECT_EQ(presets.VSyncCount(), 0);
    EXPECT_EQ(manager.CurrentQualityData().GeneralTargetFps, TargetFps::Fps60);
    ExpectLoggedOnce(eng::LogType::Log, "Target frame rate: Fps60");
}

TEST_F(QualityManagerSettings, OnlyAnAndroidScreenDenserThan640DpiDrawsANativeLevelAtHalfResolution) {
    struct Case {
        const char* name;
        eng::device::DisplayFacts display;
        GeneralDownsample authored;
        GeneralDownsample seen;
    };
    // The limit is strict: 641 dpi lowers the resolution and 640 does not. An unknown density
    // counts as not dense, and another platform is left alone even at 700. A level authored at 4x4
    // keeps that, as going to 2x2 would raise its resolution.
    const std::vector<Case> cases = {
        {"Android at 641 dpi", {"Android", 641.0f}, GeneralDownsample::Native, GeneralDownsample::Downsample2x2},
        {"Android at 640 dpi", {"Android", 640.0f}, GeneralDownsample::Native, GeneralDownsample::Native},
        {"Android without a known density", {"Android", std::nullopt}, GeneralDownsample::Native,
         GeneralDownsample::Native},
        {"a desktop at 700 dpi", {"Linux", 700.0f}, GeneralDownsample::Native, GeneralDownsample::Native},
        {"already downsampled further", {"Android", 700.0f}, GeneralDownsample::Downsample4x4,
         GeneralDownsample::Downsample4x4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored 2 selects High without a rating, so each case reads the entry it edits below.
        store->SetInt("qualitySettings", 2);
        display = c.display;
        auto config = FourLevels();
        config.qualitySettingsDict["High"].GeneralDownsample = c.authored;
        auto& manager = AddManager();
        manager.SetQualityConfig(config);
        manager.InitManager();
        EXPECT_EQ(manager.CurrentQualityData().GeneralDownsample, c.seen);
        // The shared entry changed, so a later read of the level in this run agrees.
        EXPECT_EQ(manager.GetQualityConfig().Find(Quality::High)->GeneralDownsample, c.seen);
        // The rule touches the entry of the level in use; Medium's stays as authored.
        EXPECT_EQ(manager.GetQualityConfig().Find(Quality::Medium)->GeneralDownsample, GeneralDownsample::Native);
        engine.Destroy(manager.GameObject());
        engine.Frame(0.02);
    }
}

TEST_F(QualityManagerSettings, APresetMissingFromTheEngineIsReportedAndTheFrameRateStillApplied) {
    // Begins at index 2, which is Ultra in this shorter list, so a preset that was wrongly
    // switched would show.
    eng::quality::QualitySettings withoutMedium({{"Low", 0.5f, 30, 0}, {"High", 1.0f, 60, 0}, {"Ultra", 1.0f, 0, 0}},
                                                2);
    rating.score = 150;  // Medium
    auto& manager = AddManager();
    manager.SetQualitySettings(&withoutMedium);
    manager.InitManager();
    EXPECT_EQ(manager.Quality(), Quality::Medium);
    EXPECT_EQ(withoutMedium.CurrentPreset().name, "Ultra") << "left as it was";
    // The frame rate comes from Medium's entry in the manager's configuration, not from a preset,
    // so it does not depend on the preset being found.
    EXPECT_EQ(withoutMedium.TargetFrameRate(), 30);
    ExpectLoggedContaining(eng::LogType::Error, {"\"Medium\"", "no quality configuration", "Low, High, Ultra"});
    ExpectLoggedOnce(eng::LogType::Log, "Quality level: Medium");
}

TEST_F(QualityManagerSettings, AConfigurationWithoutTheLevelStopsInitManagerNamingIt) {
    store->SetInt("qualitySettings", 3);
    auto config = FourLevels();
    config.qualitySettingsDict.erase("Ultra");
    auto& manager = AddManager();
    manager.SetQualityConfig(config);
    // Caught by hand instead of with EXPECT_THROW, because the message has to name the level; an
    // exception of another type is not caught here and fails the test.
    try {
        manager.InitManager();
        FAIL() << "InitManager went on without Ultra's settings";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("\"Ultra\""), std::string::npos) << e.what();
    }
    // The level line must not appear for a start that was broken off.
    for (const auto& m : log.messages) EXPECT_EQ(m.condition.find("Quality level"), std::string::npos);
}

TEST_F(QualityManagerSettings, WithoutTheStoreInitManagerSaysHowToHandItIn) {
    auto& manager = AddManager();
    // Takes away the store AddManager handed in.
    manager.SetStore(nullptr);
    try {
        manager.InitManager();
        FAIL() << "InitManager ran without a store";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("call SetStore"), std::string::npos) << e.what();
    }
    // The store is checked before the device is rated, so a start that cannot save its result does
    // not spend time on a rating.
    EXPECT_EQ(rating.rated, 0);
}

TEST_F(QualityManagerSettings, ADestroyedManagerIsNoLongerReachable) {
    auto& manager = AddManager();
    // Kept from before the destruction, like a contract held by another module: its manager value
    // must turn null, while a new resolve finds no contract at all.
    auto contract = Contract();
    engine.Destroy(manager.GameObject());
    engine.Frame(0.02);
    EXPECT_EQ(contract->QualityManager.Value(), nullptr);
    EXPECT_EQ(Contract(), nullptr);
}

}  // namespace
