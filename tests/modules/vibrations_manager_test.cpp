// The vibrations module: the player's switch, the known ids, the 11 ms spacing of pulses
// and the default vibration, as the recording haptics service saw them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/log_capture.h"
#include "modules/vibrations_scene.h"

namespace {

using modules_test::VibrationsScene;

class VibrationsManager : public VibrationsScene {};

// The waiter subscribes before the module exists, so its callback runs as soon as the contract can
// be resolved. A command executed there is heard only if the module subscribed to its commands
// before registering.
TEST_F(VibrationsManager, EnablingSwitchesVibrationsOnAndRegistersOnlyOnceTheCommandsAreHeard) {
    // Someone waiting for the module plays a click the moment it can resolve it.
    int pulsesWhenResolved = -1;
    auto waiter = Corvane::Common::Modules::Modules::All().ResolveAsync<CVibrationsManager>().Subscribe(
        [&](const std::shared_ptr<CVibrationsManager>& c) {
            c->PlayVibration.Execute(0);
            pulsesWhenResolved = static_cast<int>(haptics.Pulses().size());
        });
    AddModule();
    // 1 means the click played inside the callback, 0 would mean the contract was registered too
    // early, and -1 that the callback never ran.
    EXPECT_EQ(pulsesWhenResolved, 1);
    ASSERT_NE(Contract(), nullptr);
    EXPECT_TRUE(Contract()->VibrationsEnabled.Value());
    EXPECT_TRUE(Contract()->CanVibrate.Value());
    const auto& pulse = haptics.Pulses().back();
    EXPECT_EQ(pulse.milliseconds, 10);
    EXPECT_EQ(pulse.amplitude, 10);
    EXPECT_FALSE(pulse.isDefault);
    // The callback holds pulsesWhenResolved by reference, so the subscription must end before that
    // local does.
    waiter.Dispose();
}

// The spacing is measured from the previous request, whether or not that one played, so a steady
// stream faster than 11 ms stays silent after its first pulse.
TEST_F(VibrationsManager, RequestsCloserThan11MsToThePreviousOnePlayNothingAndKeepSuppressing) {
    struct Case {
        const char* name;
        std::vector<double> gaps;     // seconds of game time before each request after the first
        std::vector<bool> pulses;     // whether each request (the first included) vibrated
    };
    // With gaps of 5, 10 and 20 ms the requests fall at 0, 5, 15 and 35 ms. The one at 15 is 15 ms
    // after the only pulse but just 10 after the previous request, so it is dropped; the one at 35
    // is 20 ms after its predecessor and plays.
    const std::vector<Case> cases = {
        {"the very first request plays, even at game time 0", {}, {true}},
        {"two requests 5 ms apart give one pulse", {0.005}, {true, false}},
        {"a third 10 ms after the second gives none", {0.005, 0.010}, {true, false, false}},
        {"one 20 ms after that gives a pulse", {0.005, 0.010, 0.020}, {true, false, false, true}},
        {"12 ms apart both play", {0.012}, {true, true}},
        {"10.9 ms apart is too close", {0.0109}, {true, false}},
        {"a stream 10 ms apart plays only its first", {0.010, 0.010, 0.010, 0.010}, {true, false, false, false, false}},
        {"a pause after a stream plays again", {0.010, 0.010, 0.5}, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& module = AddModule();
        auto contract = Contract();
        // The recording service belongs to the fixture and outlives each case, so pulses of the
        // case before are dropped here.
        haptics.ClearPulses();
        std::vector<bool> played;
        auto request = [&] {
            // A request counts as played if the record grew during Execute, which relies on the
            // command being handled before Execute returns.
            const auto before = haptics.Pulses().size();
            contract->PlayVibration.Execute(0);
            played.push_back(haptics.Pulses().size() > before);
        };
        // The first request has no gap before it, so `pulses` is one longer than `gaps`.
        request();
        for (double gap : c.gaps) {
            Wait(gap);
            request();
        }
        EXPECT_EQ(played, c.pulses);
        for (const auto& pulse : haptics.Pulses()) EXPECT_EQ(pulse.milliseconds, 10);
        eng::Engine::Current().Destroy(module.GameObject());
        Wait(1.0);  // the next case starts long after this one
        // Called by hand so the next case gets a fresh container and contract. GoogleTest calls it
        // again after the last case, so TearDown must bear being run twice.
        TearDown();
    }
}

TEST_F(VibrationsManager, WithTheSwitchOffNeitherCommandVibratesNorWarnsAboutUnknownIds) {
    // Takes over from the fixture's recording-only service and reports support. Without it the
    // default vibration would stay silent anyway, and the empty record would say nothing about the
    // switch.
    eng::Haptics feeling(std::make_unique<modules_test::FeelingBackend>());
    AddModule();
    Contract()->VibrationsEnabled = false;
    dwtest::LogCapture log;
    Contract()->PlayVibration.Execute(0);
    Contract()->PlayVibration.Execute(42);
    Contract()->PlayVibrate.Execute();
    EXPECT_TRUE(feeling.Pulses().empty());
    // Id 42 has no entry, yet there is no warning: the switch is checked before the id is looked
    // up.
    EXPECT_TRUE(log.messages.empty());
}

// CanVibrate is narrower than VibrationsEnabled: it stops PlayVibration, while PlayVibrate still
// reaches the device.
TEST_F(VibrationsManager, CanVibrateGatesOnlyTheConfiguredVibrations) {
    eng::Haptics feeling(std::make_unique<modules_test::FeelingBackend>());
    AddModule();
    Contract()->CanVibrate = false;
    Contract()->PlayVibration.Execute(0);
    EXPECT_TRUE(feeling.Pulses().empty());
    Contract()->PlayVibrate.Execute();
    ASSERT_EQ(feeling.Pulses().size(), 1u);
    EXPECT_TRUE(feeling.Pulses()[0].isDefault);
}

TEST_F(VibrationsManager, AnIdWithoutAnEntryWarnsOnEveryRequestAndPlaysNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<const VibrationsConfig> config;
    };
    VibrationsConfig other;
    other.Vibrations = {{"long buzz", 3, {}}};
    const std::vector<Case> cases = {
        {"a configuration without id 0", std::make_shared<const VibrationsConfig>(other)},
        {"no configuration at all", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& module = AddModule(c.config);
        dwtest::LogCapture log;
        Contract()->PlayVibration.Execute(0);
        // 100 ms is well beyond the 11 ms spacing, so the second request cannot be dropped for
        // coming too soon, and its warning shows that warnings are not limited to one per id.
        Wait(0.1);
        Contract()->PlayVibration.Execute(0);
        EXPECT_TRUE(haptics.Pulses().empty());
        const auto warnings = log.OfType(eng::LogType::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0].condition, "There is no config data for #id = 0# vibration.");
        eng::Engine::Current().Destroy(module.GameObject());
        Wait(0.1);
        TearDown();
    }
}

// The second service is created while the module is already running, and the pulses land in it, so
// the module has to look up the current service when it plays and not keep the one it started
// with. No game time passes between the last two requests, yet both play.
TEST_F(VibrationsManager, TheDefaultVibrationPlaysOnlyWhereHapticsAreSupportedAndIsNotSpaced) {
    AddModule();
    Contract()->PlayVibrate.Execute();
    EXPECT_TRUE(haptics.Pulses().empty()) << "the recording-only service reports no haptics";

    eng::Haptics feeling(std::make_unique<modules_test::FeelingBackend>());
    Contract()->PlayVibrate.Execute();
    Contract()->PlayVibrate.Execute();
    ASSERT_EQ(feeling.Pulses().size(), 2u);
    EXPECT_TRUE(feeling.Pulses()[0].isDefault && feeling.Pulses()[1].isDefault);
}

// The log follows requests and not pulses: the three lines here stand for two pulses, one click
// and one default vibration.
TEST_F(VibrationsManager, WithItsLogOnItNamesEveryPlayedVibration) {
    eng::Haptics feeling(std::make_unique<modules_test::FeelingBackend>());
    AddModule(ClickOnly(), /*enableLog=*/true);
    dwtest::LogCapture log;
    Contract()->PlayVibration.Execute(0);
    Contract()->PlayVibration.Execute(0);  // suppressed by the spacing, still logged
    Contract()->PlayVibrate.Execute();
    const auto infos = log.OfType(eng::LogType::Log);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].condition, "Played #id = 0# vibration clip.");
    EXPECT_EQ(infos[1].condition, "Played #id = 0# vibration clip.");
    EXPECT_EQ(infos[2].condition, "Played \"vibrate\" clip.");
}

// The contract outlives the disabling, and the same object is registered again afterwards. The
// first enabling turns VibrationsEnabled on, but a later one must not, or the player's choice
// would be lost.
TEST_F(VibrationsManager, DisablingUnregistersAndStopsListeningAndReEnablingKeepsThePlayersSwitch) {
    auto& module = AddModule();
    auto contract = Contract();
    contract->VibrationsEnabled = false;  // the player switched vibrations off
    module.SetEnabled(false);
    EXPECT_EQ(Contract(), nullptr);
    EXPECT_EQ(contract->PlayVibration.ObserverCount(), 0u);
    EXPECT_EQ(contract->PlayVibrate.ObserverCount(), 0u);

    module.SetEnabled(true);
    EXPECT_EQ(Contract(), contract);
    EXPECT_FALSE(contract->VibrationsEnabled.Value());
}

// Uses a bare engine because the VibrationsScene fixture brings its own haptics service.
TEST(VibrationsManagerWithoutHaptics, ASceneWithoutAHapticsServiceSaysSoOnceAndNeverThrows) {
    eng::Engine engine;
    ASSERT_EQ(eng::Haptics::TryCurrent(), nullptr);
    eng::SceneObject::Create("Vibrations")
        .AddComponent<Corvane::Common::Modules::Vibrations::VibrationsManager>(
            std::make_shared<const Corvane::Common::Modules::Vibrations::VibrationsConfig>(
                Corvane::Common::Modules::Vibrations::VibrationsConfig{{{"click", 0, {}}}}));
    auto contract =
        Corvane::Common::Modules::Modules::All().Resolve<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
    // Capturing starts once the module is up, so the one error counted below comes from the play
    // commands.
    dwtest::LogCapture log;
    EXPECT_NO_THROW(contract->PlayVibration.Execute(0));
    // Half a second moves the second request past the spacing, so it is not dropped before haptics
    // are needed.
    engine.Frame(0.5);
    EXPECT_NO_THROW(contract->PlayVibration.Execute(0));
    EXPECT_NO_THROW(contract->PlayVibrate.Execute());
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("create an eng::Haptics at start-up"), std::string::npos);
    // The same clean-up as VibrationsScene::TearDown, done by hand as there is no fixture.
    Corvane::Common::Modules::Modules::All().Dispose();
    auto live = Corvane::Common::Contract<Corvane::Common::Modules::Vibrations::CVibrationsManager>::Contracts();
    for (auto& c : live) c->Dispose();
}

}  // namespace
