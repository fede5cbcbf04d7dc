// The engine's quality presets: the list and its order, switching, the render scale as an
// expensive change, and the frame pacing handed to the driver.
#include "engine/quality/quality_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/exceptions.h"
#include "recording_frame_pacing.h"

namespace {

using eng::quality::QualityPreset;
using eng::quality::QualitySettings;
using Applied = dwtest::RecordingFramePacing::Applied;

// High and Ultra both draw at full scale, so the render scale rises strictly only over the first
// three presets. The two are not compared further here, apart from Ultra having no frame cap.
// Index 3 is the last of the four, which is where settings made without an index begin.
TEST(QualityPresets, TheShippedPresetsGoFromLowToUltraAndCostMoreAsTheyGo) {
    const QualitySettings settings;
    EXPECT_EQ(settings.Names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    const auto& p = settings.Presets();
    EXPECT_LT(p[0].renderScale, p[1].renderScale);
    EXPECT_LT(p[1].renderScale, p[2].renderScale);
    EXPECT_EQ(p[2].renderScale, 1);
    EXPECT_EQ(p[3].renderScale, 1);
    EXPECT_EQ(p[0].maxFrameRate, 30) << "Low holds weak phones to 30 frames a second";
    EXPECT_EQ(p[3].maxFrameRate, 0) << "Ultra has no cap of its own";
    EXPECT_EQ(settings.CurrentIndex(), 3) << "without an initial index the best preset is current";
}

// The whole name has to match, including case: "high" differs in one letter's case and "Hi" is
// only the start of a name. A name that isn't found gives -1 and no exception, so callers must
// check before using the result as an index.
TEST(QualityPresets, PresetsAreFoundByTheirExactName) {
    const QualitySettings settings;
    EXPECT_EQ(settings.IndexOf("High"), 2);
    EXPECT_EQ(settings.IndexOf("high"), -1);
    EXPECT_EQ(settings.IndexOf("Hi"), -1);
    EXPECT_EQ(settings.IndexOf(""), -1);
}

TEST(QualityPresets, SwitchingTakesThePresetsRenderScaleAndVerticalSync) {
    // A preset lists its name, render scale, frame cap and vertical sync count in that order, so
    // Small is half scale, at most 30 frames a second, no sync. The last argument is the index to
    // start on.
    QualitySettings settings({{"Small", 0.5f, 30, 0}, {"Big", 1.0f, 0, 2}}, 0);
    EXPECT_EQ(settings.RenderScale(), 0.5f);
    EXPECT_EQ(settings.VSyncCount(), 0);
    settings.SetQualityLevel(1);
    EXPECT_EQ(settings.CurrentIndex(), 1);
    EXPECT_EQ(settings.CurrentPreset().name, "Big");
    EXPECT_EQ(settings.RenderScale(), 1.0f);
    EXPECT_EQ(settings.VSyncCount(), 2);
    // An override holds until the next switch.
    settings.SetVSyncCount(0);
    EXPECT_EQ(settings.VSyncCount(), 0);
    // Level 1 is already current, yet choosing it again must take the preset's sync count anew:
    // the override of 0 goes back to 2.
    settings.SetQualityLevel(1);
    EXPECT_EQ(settings.VSyncCount(), 2);
}

TEST(QualityPresets, WithoutExpensiveChangesTheRenderScaleWaitsForASwitchThatAppliesThem) {
    QualitySettings settings({{"Small", 0.5f, 30, 0}, {"Big", 1.0f, 0, 1}}, 1);
    // With false as the second argument the index and the frame cap change now, while the render
    // scale stays at the 1.0 of Big.
    settings.SetQualityLevel(0, false);
    EXPECT_EQ(settings.CurrentIndex(), 0);
    EXPECT_EQ(settings.EffectiveFrameRate(), 30) << "the cheap part applies at once";
    EXPECT_EQ(settings.RenderScale(), 1.0f);
    // The index is already 0 here. A shortcut that returned early for an unchanged level would
    // leave the scale at 1.0 for good.
    settings.SetQualityLevel(0, true);
    EXPECT_EQ(settings.RenderScale(), 0.5f);
}

TEST(QualityPresets, TheDriverKeepsTheLowerOfTheTargetFrameRateAndThePresetsCap) {
    struct Case {
        int target;
        int cap;
        int effective;
    };
    // 0 means no limit on either side, so a plain minimum would be wrong: target 60 with cap 0
    // must give 60, not 0. When both are set the smaller wins, 30 for 60 and 30, and 24 for 24 and
    // 30.
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {0, 30, 30}, {60, 0, 60}, {60, 30, 30}, {24, 30, 24}}) {
        SCOPED_TRACE("target " + std::to_string(c.target) + ", cap " + std::to_string(c.cap));
        QualitySettings settings({{"Only", 1.0f, c.cap, 0}});
        settings.SetTargetFrameRate(c.target);
        EXPECT_EQ(settings.EffectiveFrameRate(), c.effective);
    }
}

TEST(QualityPresets, EveryPacingChangeReachesTheDriverHookAtOnce) {
    QualitySettings settings({{"Low", 0.5f, 30, 0}, {"High", 1.0f, 0, 1}}, 1);
    dwtest::RecordingFramePacing pacing;
    // Attaching a hook hands it the current values straight away. That is the first recorded pair,
    // {0, 1}: no target, no cap in High, and High's sync count of 1.
    settings.SetFramePacing(&pacing);
    settings.SetTargetFrameRate(60);
    settings.SetVSyncCount(0);
    // Low's cap of 30 beats the target of 60 and its sync count is 0. The switch reaches the hook
    // as one call, {30, 0}, not one for the rate and another for the sync.
    settings.SetQualityLevel(0);
    // Detaching makes no call of its own, and the target of 45 set afterwards is not recorded. The
    // hook is declared after the settings and so is destroyed first, which is why it is detached
    // while both still exist.
    settings.SetFramePacing(nullptr);
    settings.SetTargetFrameRate(45);
    EXPECT_EQ(pacing.applied, (std::vector<Applied>{{0, 1}, {60, 1}, {60, 0}, {30, 0}}));
}

TEST(QualityPresets, OutOfRangeValuesAreRefusedWithTheirNameAndLimits) {
    QualitySettings settings;
    try {
        settings.SetQualityLevel(4);
        FAIL() << "level 4 was accepted";
    } catch (const std::out_of_range& e) {
        // The whole message is compared, so a change of its wording or of the way it writes the
        // range must be made here too.
        EXPECT_EQ(std::string(e.what()), "Quality level 4 does not exist: there are 4 presets, 0…3");
    }
    EXPECT_THROW(settings.SetQualityLevel(-1), std::out_of_range);
    EXPECT_EQ(settings.CurrentIndex(), 3) << "a refused switch changes nothing";
    // A level that does not exist throws out_of_range, while a value outside its limits throws
    // invalid_argument. 1001 and 5 are one above the largest values, 1000 and 4.
    EXPECT_THROW(settings.SetTargetFrameRate(-1), std::invalid_argument);
    EXPECT_THROW(settings.SetTargetFrameRate(1001), std::invalid_argument);
    EXPECT_THROW(settings.SetVSyncCount(5), std::invalid_argument);
    // The constructor checks its starting index like a switch does: with one preset only index 0
    // exists.
    EXPECT_THROW(QualitySettings({{"Only", 1.0f, 0, 0}}, 1), std::out_of_range);
}

TEST(QualityPresets, ABadPresetListIsRefusedNamingThePresetAndTheField) {
    struct Case {
        const char* name;
        std::vector<QualityPreset> presets;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no presets", {}, "QualitySettings needs at least one preset"},
        {"a repeated name", {{"Low"}, {"Low"}}, "Quality preset \"Low\" is listed twice"},
        {"an empty name", {{""}}, "A quality preset has an empty name"},
        {"a render scale of 0", {{"Low", 0.0f}}, "Quality preset \"Low\": renderScale must be above 0"},
        {"a render scale above 1", {{"Low", 1.5f}}, "Quality preset \"Low\": renderScale must be above 0"},
        {"a negative cap", {{"Low", 1.0f, -1}}, "Quality preset \"Low\": maxFrameRate must be 0…1000"},
        {"too long a vertical sync", {{"Low", 1.0f, 0, 5}}, "Quality preset \"Low\": vSyncCount must be 0…4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            QualitySettings settings(c.presets);
            // A non-fatal failure lets the loop go on to the remaining cases, and SCOPED_TRACE
            // adds the name of the case that failed.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Only a part of the message has to match, so the text may go on after it. That lets
            // the scales 0 and 1.5, which break opposite limits, share one expected part.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(QualityPresets, TheNewestSettingsAreCurrentUntilTheyGo) {
    // This holds only while no other settings object is alive in the process, so a test that kept
    // one in a static would break it.
    EXPECT_EQ(QualitySettings::TryCurrent(), nullptr);
    EXPECT_THROW(QualitySettings::Current(), eng::InvalidOperationException);
    QualitySettings outer;
    EXPECT_EQ(&QualitySettings::Current(), &outer);
    {
        QualitySettings inner;
        EXPECT_EQ(&QualitySettings::Current(), &inner);
    }
    // The inner object's end must bring the outer one back. Simply clearing the current pointer on
    // destruction would leave nothing current here.
    EXPECT_EQ(&QualitySettings::Current(), &outer);
}

}  // namespace
