#pragma once
// A game scene for the level flow's tests, without the game's content (FlowScene,
// flow_scene.h, adds the game manager and its screens).
// LevelScene: an engine, the headless GUI, the managers' contracts registered by hand,
// the App with its inactive systems root, the fighters' pool with two fighter templates
// and three level templates ("LevelA" … "LevelC").
// It leaves the global containers, contracts, pools and templates as it found them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/i_quality_manager.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "core/app.h"
#include "core/contract_extension.h"
#include "core/info_systems/infos.h"
#include "core/modules.h"
#include "core/singleton.h"
#include "engine/analytics/analytics.h"
#include "engine/engine.h"
#include "engine/layers.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"
#include "gameplay/gameplay_component_types.h"
#include "gameplay/level/fighter_layers.h"
#include "gameplay/level/fighters_pool.h"
#include "gui/gui_manager.h"
#include "gui/support/gui_scene.h"

namespace flowtest {

namespace Flow = Nimbrel::HyperCasualTemplate;
using Flow::App;
using Flow::CGame;
using Flow::Game_State;
using Flow::LevelInfo;
using Flow::Managers::CCollection;
using Flow::Managers::CConfig;
using Flow::Managers::CData;
using Flow::Managers::CRateUs;
using Nimbrel::GameGraphics::CQM;

inline constexpr double kFrame = 1.0 / 60;

// Counts InitManager; reports the rest as it was asked.
class CountingQualityManager final : public Nimbrel::GameGraphics::IQualityManager {
public:
    Nimbrel::GameGraphics::Quality Quality() const override { return Nimbrel::GameGraphics::Quality::Medium; }
    const Nimbrel::GameGraphics::QualityData& CurrentQualityData() const override { return data; }
    void InitManager() override {
        ++inits;
        if (failInit) throw std::runtime_error("no quality table");
    }
    void SetQuality(Nimbrel::GameGraphics::Quality) override {}
    ListenerId AddQualityChangedListener(std::function<void()>) override { return 0; }
    void RemoveQualityChangedListener(ListenerId) override {}

    Nimbrel::GameGraphics::QualityData data;
    int inits = 0;
    bool failInit = false;
};

template <class T>
void DisposeAllContracts() {
    auto live = Corvane::Common::Contract<T>::Contracts();  // a copy: Dispose edits the list
    for (auto& c : live) c->Dispose();
}

class LevelScene : public ::testing::Test {
protected:
    // Three templates, rewards 10, 20, 30, the random tail from index 1; two colour schemes.
    static std::shared_ptr<const Flow::Configs::CoreConfig> Core() {
        auto core = std::make_shared<Flow::Configs::CoreConfig>();
        core->levels = {"LevelA", "LevelB", "LevelC"};
        core->levelRewards = {10, 20, 30};
        core->cyclingLevel = 1;
        return core;
    }
    static std::shared_ptr<const Flow::Configs::ColorConfig> Colors() {
        auto colors = std::make_shared<Flow::Configs::ColorConfig>();
        colors->colorSchemes = {{100, "GroundSand"}, {101, "GroundMoss"}};
        return colors;
    }

    LevelScene() {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        dwtest::NoPhysicsSteps(engine);
        Flow::RegisterGameplayComponentTypes();  // the fighters' layers among them
        for (const char* level : {"LevelA", "LevelB", "LevelC"}) {
            Builder(Flow::Configs::CoreConfig::LevelTemplate(level), [](eng::SceneObject& root) {
                root.AddComponent<LevelInfo>();
            });
        }
        Builder("fighters/TestEnemy", [](eng::SceneObject& root) { root.SetLayer(Flow::kEnemyLayer); });
        Builder("fighters/TestPlayer", [](eng::SceneObject& root) { root.SetLayer(Flow::kPlayerLayer); });

        config->CoreConfig = Core();
        config->ColorConfig = Colors();
        auto& common = App::Common();
        common.Register(config);
        common.Register(data);
        common.Register(rateUs);
        common.Register(collection);
        qm->QualityManager = &quality;
        Corvane::Common::Modules::Modules::All().Register(qm);
        rateUsChecks = std::make_shared<int>(0);
        rateUs->RateUsCheck.Subscribe([counter = rateUsChecks](const eng::rx::Unit&) { ++*counter; });

        auto& appObject = eng::SceneObject::Create("App");
        systems = &eng::SceneObject::Create("Systems", &appObject);
        systems->SetActive(false);
        appObject.AddComponent<App>(systems);
        app = &appObject;
        pool = &eng::PoolManager::CreatePool(Flow::kFightersPoolName);
    }

    ~LevelScene() override {
        if (app != nullptr) engine.Destroy(*app);
        engine.Frame(kFrame);
        App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        DisposeAllContracts<CGame>();
        eng::PoolManager::DestroyPool(Flow::kFightersPoolName);
        for (const auto& name : builders) eng::Templates::UnregisterBuilder(name);
    }

    // The registered CGame (null before MGame registers it).
    std::shared_ptr<CGame> Game() const { return App::Common().Resolve<CGame>(); }
    // MGame's own CGame, registered or not.
    std::shared_ptr<CGame> OwnContract() const {
        return Corvane::Common::Extensions::ContractExtension::TryGet<CGame>(game);
    }
    // Whether some captured message of `type` mentions `text`.
    bool Logged(eng::LogType type, const std::string& text) const {
        for (const auto& m : log.OfType(type)) {
            if (m.condition.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    // The name of the template the current level was made from ("LevelB").
    std::string CurrentLevelName() const {
        auto* level = OwnContract()->CurrentLevel.Value();
        return level != nullptr ? level->GameObject().Name() : "";
    }

    // Registers a builder template, forgotten again with the scene.
    void Builder(const std::string& name, eng::Templates::Builder builder) {
        eng::Templates::UnregisterBuilder(name);
        eng::Templates::RegisterBuilder(name, std::move(builder));
        builders.push_back(name);
    }

    dwtest::LogCapture log;
    eng::Engine engine;
    guitest::GuiSceneOf<Nimbrel::Gui::GuiManager> gui;
    eng::Analytics analytics;
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CRateUs> rateUs = std::make_shared<CRateUs>();
    std::shared_ptr<CCollection> collection = std::make_shared<CCollection>();
    std::shared_ptr<CQM> qm = std::make_shared<CQM>();
    CountingQualityManager quality;
    std::shared_ptr<int> rateUsChecks;
    eng::SceneObject* app = nullptr;
    eng::SceneObject* systems = nullptr;
    eng::SpawnPool* pool = nullptr;  // the fighters' pool
    eng::Behaviour* game = nullptr;  // FlowScene's MGame

private:
    std::vector<std::string> builders;
};

}  // namespace flowtest
