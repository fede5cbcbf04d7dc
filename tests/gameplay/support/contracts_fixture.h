/*
 * Gives gameplay tests a common base that separates creating the contracts from registering them.
 * The game, data and config objects exist from construction, so a test can set their values first
 * and call RegisterContracts when its systems should receive them. The handles collect in one
 * disposable, which the destructor empties.
 */
#pragma once
// An engine, a fresh info registry and the contracts gameplay systems await, registered in
// App::Common() for the test and withdrawn after it.
#include <gtest/gtest.h>

#include <memory>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"

namespace dwtest {

class ContractsFixture : public ::testing::Test {
protected:
    ContractsFixture() {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
    }
    // Runs before any member is destroyed, so the contracts and the engine are still alive while
    // the registrations are withdrawn.
    ~ContractsFixture() override { registrations.Dispose(); }

    void RegisterContracts() {
        auto& common = Nimbrel::HyperCasualTemplate::App::Common();
        registrations.Add(common.Register(game));
        registrations.Add(common.Register(data));
        registrations.Add(common.Register(config));
    }
    // Steps the engine by a fixed sixtieth of a second, so 60 frames are one second of game time;
    // zero or less does nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
    }
    eng::ui::Label& MakeLabel(eng::SceneObject& parent, const char* name) {
        return eng::SceneObject::Create(name, &parent).AddComponent<eng::ui::Label>();
    }

    eng::Engine engine;
    std::shared_ptr<Nimbrel::HyperCasualTemplate::CGame> game = std::make_shared<Nimbrel::HyperCasualTemplate::CGame>();
    std::shared_ptr<Nimbrel::HyperCasualTemplate::Managers::CData> data =
        std::make_shared<Nimbrel::HyperCasualTemplate::Managers::CData>();
    std::shared_ptr<Nimbrel::HyperCasualTemplate::Managers::CConfig> config =
        std::make_shared<Nimbrel::HyperCasualTemplate::Managers::CConfig>();
    eng::rx::CompositeDisposable registrations;
};

}  // namespace dwtest
