#pragma once
// A scene for the collection and rate-us managers: an engine and the contracts they await,
// made by hand (no data manager, no GUI manager) so a test sets exactly the money, the
// stored unlocks and the level it needs, and registers each contract when it chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/app.h"
#include "core/modules.h"
#include "engine/engine.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "managers/support/data_scene.h"
#include "managers/support/test_configuration.h"

namespace managers_test {

class ManagerScene : public ::testing::Test {
protected:
    using CConfig = Nimbrel::HyperCasualTemplate::Managers::CConfig;
    using CData = Nimbrel::HyperCasualTemplate::Managers::CData;
    using CGUI = Nimbrel::Gui::CGUI;
    using CGame = Nimbrel::HyperCasualTemplate::CGame;
    using CollectionConfig = Nimbrel::HyperCasualTemplate::Configs::CollectionConfig;

    ManagerScene() { SetConfig(); }
    void TearDown() override { ForgetManagerContracts(); }

    // A new scene with new contracts, as a fresh start: for tables of cases.
    void Reset() {
        _registrations.clear();
        ForgetManagerContracts();
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        config = std::make_shared<CConfig>();
        data = std::make_shared<CData>();
        gui = std::make_shared<CGUI>();
        game = std::make_shared<CGame>();
        SetConfig();
    }

    // The small test configuration (managers/support/test_configuration.h) in `config`.
    void SetConfig() {
        auto base = SmallConfiguration();
        config->CoreConfig = base.core;
        config->ColorConfig = base.color;
        config->CollectionPagesConfig = base.collectionPages;
        config->UpgradeConfig = base.upgrades;
        config->QualityConfig = base.quality;
        config->StoreConfig = base.store;
    }

    // Pages of `weights.size()` skins each, with those weights and `prices`; the stored
    // flags are set from `unlocked` (global ids), the rest locked.
    void SetPages(const std::vector<std::vector<std::int32_t>>& weights,
                  const std::vector<std::vector<std::int32_t>>& prices, const std::vector<std::int32_t>& unlocked) {
        CConfig::CollectionPageList pages;
        std::size_t skins = 0;
        for (std::size_t p = 0; p < weights.size(); ++p) {
            CollectionConfig page;
            for (std::int32_t w : weights[p]) page.skinItemConfigs.push_back({"skins/" + std::to_string(skins++), w});
            page.skinPrices = prices[p];
            pages.push_back(std::make_shared<const CollectionConfig>(page));
        }
        config->CollectionPagesConfig = pages;
        data->SkinItemsData.Clear();
        for (std::size_t id = 0; id < skins; ++id) {
            const bool on = std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(id)) != unlocked.end();
            data->SkinItemsData.Add({on});
        }
    }
    void SetCore(std::int32_t rateUsFrequency) {
        auto core = *config->CoreConfig.Value();
        core.rateUsFrequency = rateUsFrequency;
        config->CoreConfig = std::make_shared<const Nimbrel::HyperCasualTemplate::Configs::CoreConfig>(core);
    }

    void RegisterConfig() { Keep(Nimbrel::HyperCasualTemplate::App::Common().Register(config)); }
    void RegisterData() { Keep(Nimbrel::HyperCasualTemplate::App::Common().Register(data)); }
    void RegisterGui() { Keep(Corvane::Common::Modules::Modules::All().Register(gui)); }
    void RegisterGame() { Keep(Nimbrel::HyperCasualTemplate::App::Common().Register(game)); }
    void RegisterAll() {
        RegisterConfig();
        RegisterData();
        RegisterGui();
        RegisterGame();
    }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CGUI> gui = std::make_shared<CGUI>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();

private:
    void Keep(eng::rx::Disposable d) { _registrations.push_back(std::move(d)); }
    std::vector<eng::rx::Disposable> _registrations;
};

}  // namespace managers_test
