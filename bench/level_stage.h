#pragma once
// A level as the game makes it, without the game's scene: the headless driver drawing the
// game's passes (background, world, UI), the contracts the level's objects await
// registered by hand (the configuration read from the content folder, the rest as on a
// first run), the App with its inactive systems root, the fighters' pool, and the game
// scene's camera rig, light and world settings. Level templates are
// made and put away as the game manager does (MGame::LoadLevel, DespawnFighters).
// The content folder is DW_CONTENT_DIR, or the environment's DW_CONTENT_DIR when set.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/component_types.h"
#include "app/game.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/content/content.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/headless_driver.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_def.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"
#include "engine/world/standard_passes.h"
#include "engine/world/world_pass.h"
#include "gameplay/level/fighters_pool.h"
#include "gameplay/level/spawn_zone_info.h"
#include "managers/configs/game_configuration.h"

namespace bench {

namespace Play = Nimbrel::HyperCasualTemplate;

inline std::filesystem::path ContentFolder() {
    const char* env = std::getenv("DW_CONTENT_DIR");
    return env != nullptr && *env != '\0' ? std::filesystem::path(env) : std::filesystem::path(DW_CONTENT_DIR);
}

// Whether every spawn point of `level` has entered its fighter in it (the enemies in
// currentEnemys, the player as playerInfo): the end of a level's load.
inline bool FightersEntered(const Play::LevelInfo& level) {
    const std::size_t points = level.GameObject().GetComponentsInChildren<Play::SpawnZoneInfo>(true).size();
    return level.currentEnemys.size() + (level.playerInfo != nullptr ? 1 : 0) == points;
}

inline std::size_t CountObjects(const eng::SceneObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.Children()) n += CountObjects(*child);
    return n;
}

class LevelStage {
public:
    LevelStage() : ui(driver), passes(eng::world::StandardPasses(duelwise::Game::kBackground, world, ui)) {
        eng::Log::SetConsoleEnabled(std::getenv("DW_BENCH_LOG") != nullptr);
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        duelwise::RegisterGameComponentTypes();
        eng::Content::SetRoot(ContentFolder());
        driver.Overlay().SetVisible(false);  // as the game without --debug-overlay
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            const auto start = std::chrono::steady_clock::now();
            passes.Draw(r);
            lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        });
        const auto configuration = Play::Configs::LoadConfiguration(ContentFolder());
        config->CoreConfig = configuration.core;
        config->ColorConfig = configuration.color;
        config->UpgradeConfig = configuration.upgrades;
        auto& common = Play::App::Common();
        registrations.Add(common.Register(config));
        registrations.Add(common.Register(data));
        registrations.Add(common.Register(collection));
        registrations.Add(common.Register(game));
        auto& appObject = eng::SceneObject::Create("App");
        systems = &eng::SceneObject::Create("Systems", &appObject);
        systems->SetActive(false);  // as in the game until gameplay starts
        appObject.AddComponent<Play::App>(systems);
        app = &appObject;
        pool = &eng::PoolManager::CreatePool(Play::kFightersPoolName);
        rig = &MakeWorldRig();
    }
    ~LevelStage() {
        Unload();
        Engine().Destroy(*rig);
        Engine().Destroy(*app);
        driver.Step();
        registrations.Dispose();
        eng::PoolManager::DestroyPool(Play::kFightersPoolName);
        eng::Log::SetConsoleEnabled(true);
    }

    eng::Engine& Engine() { return driver.GetEngine(); }
    // Every object of every loaded scene, pooled ones included.
    std::size_t Objects() {
        std::size_t n = 0;
        for (auto* root : Engine().AllRoots()) n += CountObjects(*root);
        return n;
    }

    // The template `name` ("levels/Level01") under the App, its fighters spawned from the
    // pool and entered in the level; returns the frames that took (the spawn points wait
    // a tenth of a second). Throws std::runtime_error when the spawns do not finish.
    int Load(const std::string& name) {
        Instantiate(name);
        return FramesUntilEntered();
    }
    // The template under the App as the current level; its spawn points take their
    // fighters from the pool at once and enter them a tenth of a second later.
    void Instantiate(const std::string& name) {
        level = &eng::Templates::Instantiate(name, app);
        game->CurrentLevel = level->GetComponent<Play::LevelInfo>();
    }
    // Frames until the level's fighters are entered in it (FightersEntered).
    int FramesUntilEntered(int limit = 120) {
        for (int frames = 0; frames < limit; ++frames) {
            if (Entered()) return frames;
            driver.Step();
        }
        throw std::runtime_error("the level's fighters were not all entered in it after " + std::to_string(limit) +
                                 " frames: see the log (DW_BENCH_LOG=1)");
    }
    bool Entered() const {
        if (level == nullptr) return true;
        const auto* info = level->GetComponent<Play::LevelInfo>();
        return info != nullptr && FightersEntered(*info);
    }
    // The level destroyed and every fighter back in the pool, then one frame, so the
    // destruction is done.
    void Unload() {
        if (level != nullptr) Engine().Destroy(*level);
        level = nullptr;
        game->CurrentLevel = nullptr;
        for (eng::SceneObject* instance : pool->Spawned()) instance->SetParent(&pool->GameObject());
        pool->DespawnAll();
        driver.Step();
    }
    // The fighters spawned for the level: the player first, then the enemies in fighting order.
    std::vector<eng::SceneObject*> Fighters() const {
        std::vector<eng::SceneObject*> out;
        if (level == nullptr) return out;
        for (auto* point : level->GetComponentsInChildren<Play::SpawnZoneInfo>(true)) {
            if (point->Spawned() != nullptr) out.push_back(point->Spawned());
        }
        return out;
    }

    eng::HeadlessDriver driver;  // 540 × 960, fixed 1/60 s frames; owns the engine
    eng::ui::UiSystem ui;
    eng::world::WorldPass world;
    eng::render::RenderPasses passes;
    std::shared_ptr<Play::Managers::CConfig> config = std::make_shared<Play::Managers::CConfig>();
    std::shared_ptr<Play::Managers::CData> data = std::make_shared<Play::Managers::CData>();
    std::shared_ptr<Play::Managers::CCollection> collection = std::make_shared<Play::Managers::CCollection>();
    std::shared_ptr<Play::CGame> game = std::make_shared<Play::CGame>();
    eng::rx::CompositeDisposable registrations;
    eng::SceneObject* app = nullptr;
    eng::SceneObject* systems = nullptr;
    eng::SpawnPool* pool = nullptr;
    eng::SceneObject* rig = nullptr;    // camera rig, light and world settings
    eng::SceneObject* level = nullptr;  // the level instance, while loaded
    double lastDrawMs = 0;              // the last frame's passes, wall time

private:
    // The game scene's world objects, built from its file as the game builds them: the
    // camera rig (follower and controller), the light and the world settings. The level
    // brings its ground.
    eng::SceneObject& MakeWorldRig() {
        auto& root = eng::SceneObject::Create("World");
        const std::string file = "scenes/" + std::string(duelwise::kGameScene) + ".json";
        const auto json = eng::ReadJsonFile(eng::Content::Path(file));
        std::size_t built = 0;
        for (const auto& object : eng::FieldReader(json, file).Objects("objects")) {
            const auto name = object.Required<std::string>("name");
            if (std::find(std::begin(kWorldObjects), std::end(kWorldObjects), name) == std::end(kWorldObjects))
                continue;
            const eng::ObjectDef def = eng::ReadObjectDef(object);
            eng::BuildHeldInactive(def, &root, nullptr).SetActive(def.active);
            ++built;
        }
        if (built != std::size(kWorldObjects)) {
            throw std::runtime_error(file + " lacks one of the objects CameraRig, Sun, World the benchmarks build");
        }
        return root;
    }
    static constexpr const char* kWorldObjects[] = {"CameraRig", "Sun", "World"};
};

}  // namespace bench
