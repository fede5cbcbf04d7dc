/*
 * Holds one set of contract objects, listens to requests sent through some of them and writes each
 * one as a line of text into a shared journal. The constructor subscribes the recorders but
 * registers nothing, so a test chooses when the contracts become visible by calling
 * RegisterFeedback or RegisterAll. Registrations and subscriptions sit in separate bags, so the
 * contracts can be withdrawn while requests made on the objects themselves are still journalled.
 */
#pragma once
// The game's contracts as the screens and buttons meet them, registered for one test and
// journalling every request in order: "sound ButtonClick", "vibration 0", "StartGameplay" …
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "contracts/managers/c_sound.h"
#include "contracts/managers/configs/enum_names.h"
#include "contracts/modules/input/c_input.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/rx/composite_disposable.h"

namespace guitest {

// Register before the components that await them are made, or later to show a wait.
class RecordedContracts {
public:
    using CSound = Nimbrel::HyperCasualTemplate::Managers::CSound;
    using CData = Nimbrel::HyperCasualTemplate::Managers::CData;
    using CConfig = Nimbrel::HyperCasualTemplate::Managers::CConfig;
    using CRateUs = Nimbrel::HyperCasualTemplate::Managers::CRateUs;
    using CGame = Nimbrel::HyperCasualTemplate::CGame;
    using CVibrationsManager = Corvane::Common::Modules::Vibrations::CVibrationsManager;
    using CInput = Corvane::Common::Modules::Input::CInput;
    using CoreConfig = Nimbrel::HyperCasualTemplate::Configs::CoreConfig;

    std::shared_ptr<CSound> sound = std::make_shared<CSound>();
    std::shared_ptr<CVibrationsManager> vibro = std::make_shared<CVibrationsManager>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<CRateUs> rateUs = std::make_shared<CRateUs>();
    std::shared_ptr<CInput> input = std::make_shared<CInput>();
    std::vector<std::string> journal;

    RecordedContracts() {
        // The core config is set before any registration, so a component that resolves CConfig
        // finds its rewards at once and need not wait for a value.
        auto core = std::make_shared<CoreConfig>();
        core->levelRewards = {10, 20, 30, 40, 50};
        config->CoreConfig.SetValue(core);
        // Each recorder captures this, so the object must keep its address for as long as it is
        // subscribed; the deleted copy operations, which also rule out moves, ensure that.
        _recorders.Add(sound->PlaySound.Subscribe([this](const auto& type) {
            journal.push_back("sound " + Nimbrel::HyperCasualTemplate::Configs::EnumName(type));
        }));
        _recorders.Add(vibro->PlayVibration.Subscribe(
            [this](const int& id) { journal.push_back("vibration " + std::to_string(id)); }));
        _recorders.Add(game->StartGameplay.Subscribe([this](const auto&) { journal.push_back("StartGameplay"); }));
        _recorders.Add(game->LoadNextLevel.Subscribe([this](const auto&) { journal.push_back("LoadNextLevel"); }));
        _recorders.Add(game->RestartLevel.Subscribe(
            [this](const bool& again) { journal.push_back(std::string("RestartLevel ") + (again ? "true" : "false")); }));
        _recorders.Add(rateUs->RateUs.Subscribe([this](const auto&) { journal.push_back("RateUs"); }));
    }
    // Runs before any member is destroyed, so the registrations are released while the contract
    // objects are still held here.
    ~RecordedContracts() { _registrations.Clear(); }
    RecordedContracts(const RecordedContracts&) = delete;
    RecordedContracts& operator=(const RecordedContracts&) = delete;

    // The two every button awaits.
    void RegisterFeedback() {
        Common(sound);
        Modules(vibro);
    }
    // Every contract the screens await.
    void RegisterAll() {
        // Includes the two feedback contracts, so calling RegisterFeedback as well, without
        // UnregisterAll between, would register sound and vibro twice.
        RegisterFeedback();
        Common(game);
        Common(data);
        Common(config);
        Common(rateUs);
        Modules(input);
    }
    // App::Common and Modules::All are separate registries, so a contract must go in through the
    // helper for the one its users ask.
    void Common(std::shared_ptr<Corvane::Common::Contract<>> contract) {
        _registrations.Add(Nimbrel::HyperCasualTemplate::App::Common().Register(contract));
    }
    void Modules(std::shared_ptr<Corvane::Common::Contract<>> contract) {
        _registrations.Add(Corvane::Common::Modules::Modules::All().Register(contract));
    }
    // Takes every registration back (the recorders stay).
    void UnregisterAll() { _registrations.Clear(); }
    // The journal since the last call, and cleared.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

private:
    // Declared after the contracts and the journal, so it is destroyed before them.
    eng::rx::DisposableBag _recorders;
    eng::rx::DisposableBag _registrations;
};

}  // namespace guitest
