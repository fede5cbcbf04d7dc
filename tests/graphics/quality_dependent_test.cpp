// Heavy scene parts that follow the engine's preset index, once the quality manager is found.
#include "graphics/quality_dependent.h"

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "graphics/quality_scene.h"

namespace {

using namespace graphics_test;
using Nimbrel::GameGraphics::QualityDependent;

// A behaviour that is only switched on and off.
class HeavyEffect final : public eng::Behaviour {};
// Another behaviour on the same object, which a script named by type must not pick.
class LightEffect final : public eng::Behaviour {};

// Checks a component that switches a heavy script and heavy objects on or off by the index of the
// current quality preset. AddDependent builds one with a script on its own object and a separate
// particle object, and reads the fixture's presets. The switch is made at the first update or when
// the quality manager notifies, whichever comes first, and again on a direct call of Setup.
// Presets run from Low at index 0 to Ultra at 3, and the parts are on from High, index 2, unless a
// test sets another minimum.
class QualityDependentScene : public QualityScene {
protected:
    QualityDependent& AddDependent() {
        auto& object = eng::SceneObject::Create("Dependent");
        // Not a child of the dependent, so it survives when a test destroys the dependent and can
        // still be inspected.
        heavyObject = &eng::SceneObject::Create("Heavy particles");
        heavyScript = &object.AddComponent<HeavyEffect>();
        auto& dependent = object.AddComponent<QualityDependent>();
        dependent.SetHeavyScript(heavyScript);
        dependent.SetHeavyObjects({heavyObject});
        dependent.SetQualitySettings(&presets);
        return dependent;
    }
    bool HeavyOn() const {
        // Expects the two to agree before answering, so a test that asks about the object covers
        // the script as well. It needs a living dependent, because the script sits on that object.
        EXPECT_EQ(heavyScript->Enabled(), heavyObject->ActiveSelf()) << "script and objects follow one test";
        return heavyObject->ActiveSelf();
    }

    eng::SceneObject* heavyObject = nullptr;
    HeavyEffect* heavyScript = nullptr;
};

TEST_F(QualityDependentScene, ItWaitsForTheManagerAndFollowsEveryLevelFromTheFirstRead) {
    auto& dependent = AddDependent();  // before the manager exists
    EXPECT_EQ(dependent.Manager(), nullptr);
    auto& manager = AddManager();
    EXPECT_EQ(dependent.Manager(), &manager);
    // Starts at index 0, which turns the parts off; the calls below then cross the limit in both
    // directions, and Medium and High are its two neighbors.
    rating.score = 50;  // Low
    manager.InitManager();
    EXPECT_FALSE(HeavyOn());
    manager.SetQuality(Quality::High);
    EXPECT_TRUE(HeavyOn());
    EXPECT_TRUE(dependent.IsHighQuality());
    manager.SetQuality(Quality::Medium);
    EXPECT_FALSE(HeavyOn());
    manager.SetQuality(Quality::Ultra);
    EXPECT_TRUE(HeavyOn());
}

TEST_F(QualityDependentScene, ItSetsItselfUpOnItsFirstUpdateEvenWithoutANotification) {
    // No manager is created in this test, so nothing notifies and the change can come only from
    // the update.
    presets.SetQualityLevel(1);  // Medium
    AddDependent();
    EXPECT_TRUE(HeavyOn()) << "untouched before the first update";
    engine.Frame(0.02);
    EXPECT_FALSE(HeavyOn());
    // Index 3 would switch the parts on if they were tested again, but the setup of the frame
    // before was the last one without a notification.
    presets.SetQualityLevel(3);
    engine.Frame(0.02);
    EXPECT_FALSE(HeavyOn()) << "only the first update sets up";
}

TEST_F(QualityDependentScene, TheTestIsOnThePresetIndexNotTheLevel) {
    // Listed best first: "Low" sits at index 3.
    eng::quality::QualitySettings reversed({{"Ultra", 1.0f, 0, 0}, {"High", 1.0f, 0, 0}, {"Medium", 0.75f, 0, 0},
                                            {"Low", 0.5f, 0, 0}},
                                           0);
    auto& dependent = AddDependent();
    // Replaces the presets AddDependent gave it; dependent and manager must share one list, or the
    // index the manager sets is not the one tested here.
    dependent.SetQualitySettings(&reversed);
    auto& manager = AddManager();
    manager.SetQualitySettings(&reversed);
    rating.score = 50;
    manager.InitManager();
    EXPECT_EQ(reversed.CurrentPreset().name, "Low");
    EXPECT_TRUE(HeavyOn());
    // The indices run from 0 to 3, so none reaches 4. The new minimum takes effect at the next
    // Setup, hence the call.
    dependent.SetMinQualityIndex(4);
    dependent.Setup();
    EXPECT_FALSE(HeavyOn());
}

TEST_F(QualityDependentScene, ADestroyedDependentNoLongerListens) {
    auto& manager = AddManager();
    auto& dependent = AddDependent();
    manager.InitManager();  // Low: off
    ASSERT_FALSE(HeavyOn());
    engine.Destroy(dependent.GameObject());
    engine.Frame(0.02);
    manager.SetQuality(Quality::Ultra);  // would switch the heavy object on
    // HeavyOn cannot be used here: it would read the script, which went away with the dependent.
    EXPECT_FALSE(heavyObject->ActiveSelf());
}

TEST_F(QualityDependentScene, OutlivingTheManagerIsSafe) {
    auto& manager = AddManager();
    auto& dependent = AddDependent();
    // The manager goes first, so the dependent is destroyed when there is no longer a manager to
    // stop listening to.
    engine.Destroy(manager.GameObject());
    engine.Frame(0.02);
    engine.Destroy(dependent.GameObject());
    engine.Frame(0.02);
    EXPECT_EQ(Contract(), nullptr);
}

// Content names the heavy parts by path below the dependent and the script by its type,
// and builds the children after the dependent: the names are looked up at the first Setup.
TEST_F(QualityDependentScene, PartsNamedByPathAreFoundAtTheFirstSetupAndAMissingOneIsReportedOnce) {
    const eng::ContentLocation at{"scenes/Game.json", "objects[0].components[0]"};
    // The script is named by this type name, so the name must be registered when the first Setup
    // looks it up. The registry is shared between tests, which is why the name is taken out again
    // after the frame.
    eng::ComponentRegistry::Register<HeavyEffect>("HeavyEffect");
    presets.SetQualityLevel(3);
    auto& object = eng::SceneObject::Create("Dependent");
    auto& dependent = object.AddComponent<QualityDependent>();
    dependent.SetQualitySettings(&presets);
    // Set before Fx and its children exist: looking the paths up at this point would find nothing.
    dependent.SetHeavyScriptPath("Fx", "HeavyEffect", "scenes/Game.json: heavyScript");
    dependent.SetHeavyObjectPaths({"Fx", "Fx/Sparks", "Smoke"}, "scenes/Game.json: heavyObjects");
    auto& fx = eng::SceneObject::Create("Fx", &object);
    // Added ahead of the heavy one, so taking the first behaviour on the object would pick the
    // wrong script.
    auto& light = fx.AddComponent<LightEffect>();
    auto& heavy = dynamic_cast<HeavyEffect&>(eng::ComponentRegistry::Add(fx, "HeavyEffect", nlohmann::json::object(), at, at));
    auto& sparks = eng::SceneObject::Create("Sparks", &fx);
    // Turned off by hand, so finding them on after the frame shows that Setup reached them.
    heavy.SetEnabled(false);
    sparks.SetActive(false);
    dwtest::LogCapture log;
    engine.Frame(0.02);
    eng::ComponentRegistry::Unregister("HeavyEffect");
    EXPECT_EQ(dependent.HeavyScript(), &heavy);
    // The missing Smoke leaves no null entry; the found ones keep their written order.
    EXPECT_EQ(dependent.HeavyObjects(), (std::vector<eng::SceneObject*>{&fx, &sparks}));
    EXPECT_TRUE(heavy.Enabled());
    EXPECT_TRUE(light.Enabled());
    EXPECT_TRUE(sparks.ActiveSelf());
    const auto errors = log.OfType(eng::LogType::Error);
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("_heavyObjects 'Smoke' names no object (scenes/Game.json: heavyObjects)"),
                  std::string::npos)
            << errors[0].condition;
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // Index 1 is below the limit. The light script on the same object keeps its own enabled state,
    // as it was never named.
    presets.SetQualityLevel(1);
    dependent.Setup();
    EXPECT_FALSE(heavy.Enabled());
    EXPECT_TRUE(light.Enabled());
    EXPECT_FALSE(sparks.ActiveSelf());
}

TEST(QualityDependent, WithoutAnyPresetsTheHeavyPartsStayOffAndTheFixIsNamedOnce) {
    // Declared before the engine, so it is already capturing when the engine starts and still is
    // when the engine goes.
    dwtest::LogCapture log;
    eng::Engine engine;
    auto& heavy = eng::SceneObject::Create("Heavy particles");
    auto& dependent = eng::SceneObject::Create("Dependent").AddComponent<QualityDependent>();
    dependent.SetHeavyObjects({&heavy});
    engine.Frame(0.02);
    EXPECT_FALSE(heavy.ActiveSelf());
    EXPECT_FALSE(dependent.IsHighQuality());
    const auto errors = log.OfType(eng::LogType::Error);
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("create an eng::quality::QualitySettings"), std::string::npos);
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // The module registry is reached through a static call and outlives this engine, so the test,
    // which has no fixture, empties it itself.
    Corvane::Common::Modules::Modules::All().Dispose();
}

}  // namespace
