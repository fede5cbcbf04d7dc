#pragma once
// A scene for the upgrade tests (the panel's in gameplay, the button's in screens): a fresh engine and info registry, the contracts the
// upgrades read made by hand (CGame, CData, CConfig with a core and an upgrade table), and
// builders for UI pieces placed by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace upgrades_test {

class UpgradeScene : public ::testing::Test {
protected:
    using CConfig = Nimbrel::HyperCasualTemplate::Managers::CConfig;
    using CData = Nimbrel::HyperCasualTemplate::Managers::CData;
    using CGame = Nimbrel::HyperCasualTemplate::CGame;
    using CoreConfig = Nimbrel::HyperCasualTemplate::Configs::CoreConfig;
    using UpgradesConfig = Nimbrel::HyperCasualTemplate::Configs::UpgradesConfig;

    UpgradeScene() { Prepare(); }
    ~UpgradeScene() override { Forget(); }

    // A new scene with new contracts and registry, as a fresh start: for tables of cases.
    void Reset() {
        Forget();
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        config = std::make_shared<CConfig>();
        data = std::make_shared<CData>();
        game = std::make_shared<CGame>();
        Prepare();
    }

    void Prepare() {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        CoreConfig core;  // price 100, attack step 5, health step 10: the defaults
        config->CoreConfig = std::make_shared<const CoreConfig>(core);
        SetPrices({{50, 120}, {80}});
        data->Attack = 25;
        data->Health = 100;
    }
    void Forget() {
        _registrations.clear();
        config->Dispose();
        data->Dispose();
        game->Dispose();
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
    }

    // One upgrade per price list; the stored levels all 0.
    void SetPrices(const std::vector<std::vector<std::int32_t>>& prices) {
        UpgradesConfig upgrades;
        data->UpgradeLevels.Clear();
        for (const auto& list : prices) {
            upgrades.upgrades.push_back({0, 1, list});
            data->UpgradeLevels.Add(0);
        }
        config->UpgradeConfig = std::make_shared<const UpgradesConfig>(upgrades);
    }
    void RegisterAll() {
        auto& common = Nimbrel::HyperCasualTemplate::App::Common();
        _registrations.push_back(common.Register(game));
        _registrations.push_back(common.Register(data));
        _registrations.push_back(common.Register(config));
    }

    // A UI object `name` under `parent`, with a rectangle and, when asked, a T.
    static eng::SceneObject& Piece(eng::SceneObject& parent, const std::string& name) {
        auto& object = eng::SceneObject::Create(name, &parent);
        object.AddComponent<eng::RectTransform>();
        return object;
    }
    template <class T>
    static T& PieceWith(eng::SceneObject& parent, const std::string& name) {
        return Piece(parent, name).AddComponent<T>();
    }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();

private:
    std::vector<eng::rx::Disposable> _registrations;
};

}  // namespace upgrades_test
