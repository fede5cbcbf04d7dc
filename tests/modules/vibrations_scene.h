#pragma once
// A scene with a recording haptics service for vibrations-module tests; leaves the
// modules container and the contract list as it found them.
#include <gtest/gtest.h>

#include <memory>

#include "core/modules.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/scene_object.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "modules/vibrations/vibrations_manager.h"

namespace modules_test {

// A device that can vibrate, so the default vibration is played (the recording-only
// service reports haptics as unsupported).
class FeelingBackend final : public eng::HapticsBackend {
public:
    std::string Name() const override { return "test device"; }
    bool IsSupported() const override { return true; }
    bool Vibrate(int, int) override { return true; }
    bool VibrateDefault() override { return true; }
};

class VibrationsScene : public ::testing::Test {
protected:
    using CVibrationsManager = Corvane::Common::Modules::Vibrations::CVibrationsManager;
    using VibrationsManager = Corvane::Common::Modules::Vibrations::VibrationsManager;
    using VibrationsConfig = Corvane::Common::Modules::Vibrations::VibrationsConfig;

    void TearDown() override {
        Corvane::Common::Modules::Modules::All().Dispose();
        auto live = Corvane::Common::Contract<CVibrationsManager>::Contracts();
        for (auto& c : live) c->Dispose();
    }

    // Known vibrations: id 0 only, as the game ships.
    static std::shared_ptr<const VibrationsConfig> ClickOnly() {
        VibrationsConfig config;
        config.Vibrations = {{"click", 0, {}}};
        return std::make_shared<const VibrationsConfig>(config);
    }
    VibrationsManager& AddModule(std::shared_ptr<const VibrationsConfig> config = ClickOnly(), bool enableLog = false) {
        return eng::SceneObject::Create("Vibrations").AddComponent<VibrationsManager>(std::move(config), enableLog);
    }
    std::shared_ptr<CVibrationsManager> Contract() const {
        return Corvane::Common::Modules::Modules::All().Resolve<CVibrationsManager>();
    }
    static eng::HapticsOptions RecordOnly() {
        eng::HapticsOptions options;
        options.recordOnly = true;
        return options;
    }
    // Advances game time by `seconds` in one frame.
    void Wait(double seconds) { engine.Frame(seconds); }

    eng::Engine engine;
    eng::Haptics haptics{RecordOnly()};
};

}  // namespace modules_test
