#pragma once
// A scene for data-manager tests: an engine, a store in a fresh folder, and the managers
// MData works with, added one by one so a test can choose the order. Leaves the global
// containers and contract lists as it found them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/modules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "modules/vibrations/vibrations_manager.h"
#include "managers/support/test_collection_manager.h"
#include "managers/support/test_configuration.h"

namespace managers_test {

template <class T>
void DisposeAllContracts() {
    auto live = Corvane::Common::Contract<T>::Contracts();  // a copy: Dispose edits the list
    for (auto& c : live) c->Dispose();
}

// Every contract type the managers under test register.
inline void ForgetManagerContracts() {
    Nimbrel::HyperCasualTemplate::App::Common().Dispose();
    Corvane::Common::Modules::Modules::All().Dispose();
    DisposeAllContracts<Nimbrel::HyperCasualTemplate::Managers::CConfig>();
    DisposeAllContracts<Nimbrel::HyperCasualTemplate::Managers::CData>();
    DisposeAllContracts<Nimbrel::HyperCasualTemplate::Managers::CCollection>();
    DisposeAllContracts<Nimbrel::HyperCasualTemplate::Managers::CRateUs>();
    DisposeAllContracts<Nimbrel::Gui::CGUI>();
    DisposeAllContracts<Nimbrel::HyperCasualTemplate::CGame>();
    DisposeAllContracts<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
}

// A fresh folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dw-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Config, vibrations, a test collection and data over `store`, in the order the game scene
// has them, into the running engine.
inline Nimbrel::HyperCasualTemplate::Managers::MData& AddDataManagers(
    eng::KeyValueStore& store, const Nimbrel::HyperCasualTemplate::Configs::GameConfiguration& configuration) {
    eng::SceneObject::Create("MConfig").AddComponent<Nimbrel::HyperCasualTemplate::Managers::MConfig>(configuration);
    eng::SceneObject::Create("Vibrations")
        .AddComponent<Corvane::Common::Modules::Vibrations::VibrationsManager>(configuration.vibrations);
    eng::SceneObject::Create("MCollection").AddComponent<TestCollectionManager>();
    return eng::SceneObject::Create("MData").AddComponent<Nimbrel::HyperCasualTemplate::Managers::MData>(store);
}

class DataScene : public ::testing::Test {
protected:
    using CData = Nimbrel::HyperCasualTemplate::Managers::CData;
    using CConfig = Nimbrel::HyperCasualTemplate::Managers::CConfig;
    using MData = Nimbrel::HyperCasualTemplate::Managers::MData;
    using CVibrationsManager = Corvane::Common::Modules::Vibrations::CVibrationsManager;

    DataScene() : store(OpenStore()) {}
    void TearDown() override { ForgetManagerContracts(); }

    void AddConfig() {
        eng::SceneObject::Create("MConfig").AddComponent<Nimbrel::HyperCasualTemplate::Managers::MConfig>(configuration);
    }
    void AddVibrations() {
        eng::SceneObject::Create("Vibrations")
            .AddComponent<Corvane::Common::Modules::Vibrations::VibrationsManager>(configuration.vibrations);
    }
    TestCollectionManager& AddCollection() {
        return eng::SceneObject::Create("MCollection").AddComponent<TestCollectionManager>();
    }
    MData& AddData() { return eng::SceneObject::Create("MData").AddComponent<MData>(*store); }
    // Config, vibrations, collection and data, in the order the game scene has them.
    MData& AddAll() { return AddDataManagers(*store, configuration); }

    // The store over the scene's file, its warnings in the engine log as the game has them.
    std::unique_ptr<eng::KeyValueStore> OpenStore() const {
        return std::make_unique<eng::KeyValueStore>(folder.Path() / "save.db",
                                                    [](const std::string& warning) { eng::Log::Warning(warning); });
    }
    std::shared_ptr<CData> Data() const { return Nimbrel::HyperCasualTemplate::App::Common().Resolve<CData>(); }
    std::shared_ptr<CVibrationsManager> Vibrations() const {
        return Corvane::Common::Modules::Modules::All().Resolve<CVibrationsManager>();
    }
    // The data manager as it would be at the next start: a new scene over the same store.
    void Restart() {
        ForgetManagerContracts();
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }

    Nimbrel::HyperCasualTemplate::Configs::GameConfiguration configuration = SmallConfiguration();
    TempFolder folder;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

}  // namespace managers_test
