#pragma once
// A scene for quality-manager tests: an engine, the player's store in a fresh folder, the
// engine's presets, a rating whose score the test chooses, and the four-level
// configuration. Leaves the modules container and the contract lists as it found them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/render/temp_dir.h"
#include "core/modules.h"
#include "engine/device_rating/i_device_rating.h"
#include "engine/engine.h"
#include "engine/quality/quality_settings.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "engine/support/log_capture.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/c_shaders_warm_up_helper.h"
#include "graphics/quality_manager.h"
#include "utils/nimbrel_log.h"

namespace graphics_test {

using Nimbrel::GameGraphics::CQM;
using Nimbrel::GameGraphics::GeneralDownsample;
using Nimbrel::GameGraphics::Quality;
using Nimbrel::GameGraphics::QualityConfig;
using Nimbrel::GameGraphics::QualityData;
using Nimbrel::GameGraphics::QualityManager;
using Nimbrel::GameGraphics::TargetFps;

// Answers with the score it is given and counts how often it was asked to rate.
class ChosenRating final : public eng::device::IDeviceRating {
public:
    void Rate() override { ++rated; }
    double AverageScore() const override { return score; }

    double score = 0;
    int rated = 0;
};

// Low and Medium at 30 frames a second, High and Ultra at 60, every level drawn natively.
inline QualityConfig FourLevels() {
    QualityConfig config;
    config.qualitySettingsDict = {
        {"Low", {GeneralDownsample::Native, {}, TargetFps::Fps30, false}},
        {"Medium", {GeneralDownsample::Native, {}, TargetFps::Fps30, true}},
        {"High", {GeneralDownsample::Native, {}, TargetFps::Fps60, true}},
        {"Ultra", {GeneralDownsample::Native, {}, TargetFps::Fps60, true}},
    };
    return config;
}

template <class T>
void DisposeAllContracts() {
    auto live = Corvane::Common::Contract<T>::Contracts();  // a copy: Dispose edits the list
    for (auto& c : live) c->Dispose();
}

class QualityScene : public ::testing::Test {
protected:
    QualityScene() : store(std::make_unique<eng::KeyValueStore>(folder / "save.db")) {}
    ~QualityScene() override {
        Corvane::Common::Modules::Modules::All().Dispose();
        DisposeAllContracts<CQM>();
        DisposeAllContracts<Nimbrel::GameGraphics::CShadersWarmUpHelper>();
    }

    // The manager as boot sets it up: thresholds 100/200/300 unless a test changes them.
    QualityManager& AddManager() {
        auto& manager = eng::SceneObject::Create("Quality").AddComponent<QualityManager>();
        manager.SetStore(store.get());
        manager.SetQualityConfig(FourLevels());
        manager.SetRatingThresholds(100, 200, 300);
        manager.SetDeviceRating(&rating);
        manager.SetQualitySettings(&presets);
        manager.SetDisplayFacts([this] { return display; });
        return manager;
    }
    // The store as the next start of the game finds it.
    void Restart() {
        store.reset();
        store = std::make_unique<eng::KeyValueStore>(folder / "save.db");
    }
    std::shared_ptr<CQM> Contract() const { return Corvane::Common::Modules::Modules::All().Resolve<CQM>(); }

    // `text` was logged as `type` exactly once when NimbrelLog writes reach the engine log,
    // and not at all in a build that turns them off.
    void ExpectLoggedOnce(eng::LogType type, const std::string& text) const {
        int found = 0;
        for (const auto& m : log.OfType(type)) found += m.condition == text ? 1 : 0;
        EXPECT_EQ(found, Nimbrel::Utils::NimbrelLog::WritesEnabled ? 1 : 0) << "logged: " << text;
    }
    // A logged message of `type` containing every one of `parts`, or none in a build without writes.
    void ExpectLoggedContaining(eng::LogType type, const std::vector<std::string>& parts) const {
        int found = 0;
        for (const auto& m : log.OfType(type)) {
            bool all = true;
            for (const auto& p : parts) all = all && m.condition.find(p) != std::string::npos;
            found += all ? 1 : 0;
        }
        EXPECT_EQ(found, Nimbrel::Utils::NimbrelLog::WritesEnabled ? 1 : 0) << "logged with: " << parts.front();
    }

    dwtest::LogCapture log;
    eng::Engine engine;
    dwtest::TempDir folder;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::quality::QualitySettings presets;
    ChosenRating rating;
    eng::device::DisplayFacts display{"Linux", std::nullopt};
};

}  // namespace graphics_test
