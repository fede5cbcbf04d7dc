// The game's flow end to end, headless, on the shipped content with every real manager,
// played as a player plays it: taps on the buttons the screens show, Return and Escape.
// Only the end of a level comes from the test, through CGame::OnLevelCompleted, so the
// flow holds whatever level the game scene plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <cstdint>
#include <string>

#include "app/support/game_run.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "gui/canvases/static_canvas.h"
#include "screens/collection_screen.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/top_panel.h"
#include "screens/ui_collection_item.h"
#include "screens/win_screen.h"

namespace {

using dwtest::GameRun;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Gui::CollectionScreen;
using Nimbrel::HyperCasualTemplate::Gui::FailScreen;
using Nimbrel::HyperCasualTemplate::Gui::GameScreen;
using Nimbrel::HyperCasualTemplate::Gui::LobbyScreen;
using Nimbrel::HyperCasualTemplate::Gui::RateUsScreen;
using Nimbrel::HyperCasualTemplate::Gui::TopPanel;
using Nimbrel::HyperCasualTemplate::Gui::WinScreen;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;
using Nimbrel::HyperCasualTemplate::Managers::CData;

// Whether a press on `button` would reach it.
bool Presses(const eng::ui::Selectable& button) { return button.IsActiveAndEnabled() && button.IsInteractable(); }

// Generous bounds: the fades are a second each, the continue button waits 1.8 s.
constexpr int kStartFrames = 600;
constexpr int kScreenFrames = 300;

// A player's session on top of one GameRun: what the screens show, and the taps that move on.
class Session {
public:
    explicit Session(GameRun& run) : run(run) {}

    std::shared_ptr<CGame> Game() { return App::Common().Resolve<CGame>(); }
    std::shared_ptr<CData> Data() { return App::Common().Resolve<CData>(); }
    bool SystemsActive() {
        auto* systems = App::Systems();
        return systems != nullptr && systems->ActiveSelf();
    }
    float FadeAlpha() {
        auto* canvas = Nimbrel::Gui::Canvases::StaticCanvas::Instance();
        auto* fade = canvas != nullptr ? canvas->FadeCanvasGroup() : nullptr;
        return fade != nullptr ? fade->Alpha() : -1.0f;
    }
    // The lobby on top with the fade layer gone: the moment a player can play.
    bool LobbyReady() {
        auto* lobby = run.Showing<LobbyScreen>();
        return lobby != nullptr && !run.Gui()->ModalWindowOpened() && FadeAlpha() == 0.0f;
    }
    bool WaitForLobby(int limit = kStartFrames) {
        const bool ready = run.Reaches([&] { return LobbyReady(); }, limit);
        if (!ready) ADD_FAILURE() << "the lobby is not ready: " << Describe();
        return ready;
    }
    // What the GUI shows, for failure messages.
    std::string Describe() {
        auto* gui = run.Gui();
        if (gui == nullptr) return "no GUI manager";
        std::string out = "fade " + std::to_string(FadeAlpha()) + ", top " +
                          (gui->GetStackLast() != nullptr ? gui->GetStackLast()->GameObject().Name() : "none") +
                          ", shown last:";
        for (const auto& name : gui->OpenedGui()) out += " " + name;
        return out;
    }
    template <class T>
    T* WaitFor(int limit = kScreenFrames) {
        T* shown = nullptr;
        run.Reaches([&] { return (shown = run.Showing<T>()) != nullptr; }, limit);
        return shown;
    }
    // Waits until the button or toggle at `path` below `screen` takes presses, then taps it.
    void TapWhenReady(eng::SceneObject& screen, const std::string& path) {
        auto* button = GameRun::At(screen, path).GetComponent<eng::ui::Selectable>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(run.Reaches([&] { return Presses(*button); }, kScreenFrames)) << path << " never took presses";
        run.Tap(button->GameObject());
    }
    std::string LevelLabel() {
        auto* top = run.Showing<TopPanel>();
        return top != nullptr && top->levelText() != nullptr ? top->levelText()->Text() : "(no top panel)";
    }

    // From the lobby: Play, the game screen, then the level ends as `won` says.
    void PlayAndEnd(bool won) {
        auto* lobby = run.Showing<LobbyScreen>();
        ASSERT_NE(lobby, nullptr);
        ASSERT_FALSE(SystemsActive()) << "the systems sleep in the lobby";
        TapWhenReady(lobby->GameObject(), "PlayButton");
        ASSERT_NE(WaitFor<GameScreen>(), nullptr) << "Play shows the game screen";
        EXPECT_TRUE(SystemsActive()) << "Play wakes the systems";
        EXPECT_EQ(run.Showing<LobbyScreen>(), nullptr) << "the game screen replaced the lobby";
        run.Frames(30);  // half a second of whatever the level plays
        Game()->OnLevelCompleted.Execute(won);
        EXPECT_FALSE(SystemsActive()) << "the level is over";
    }

    GameRun& run;
};

class Flow : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("DUELWISE_LANGUAGE", "en", 1); }  // the labels are checked in English
    void TearDown() override { ::unsetenv("DUELWISE_LANGUAGE"); }
    dwtest::TestDataDir data{"flow"};
};

// A first run from start-up to the lobby of the next level: the collection (a purchase with
// its lottery and reveal), settings, a level won, the reward, and the rate-us dialog on the
// level it is due at. Then a second run finds every value stored.
TEST_F(Flow, AFirstRunBuysASkinWinsLevelsUpToTheRateUsDialogAndTheNextRunFindsEverythingStored) {
    std::int32_t money = 0, skin = 0;
    {
        GameRun run(data.Path());
        Session player(run);
        ASSERT_TRUE(player.WaitForLobby()) << "the start-up hands over to the lobby";
        EXPECT_FALSE(player.SystemsActive());
        EXPECT_EQ(player.LevelLabel(), "LEVEL 1");
        auto data = player.Data();
        auto config = App::Common().Resolve<CConfig>();
        ASSERT_TRUE(data && config);
        EXPECT_EQ(data->Money.Value(), 0) << "a first run starts without money";
        data->Money = 1000;  // what a few levels would have paid

        // The collection, over the lobby.
        auto* lobby = run.Showing<LobbyScreen>();
        player.TapWhenReady(lobby->GameObject(), "CollectionButton");
        auto* collection = player.WaitFor<CollectionScreen>();
        ASSERT_NE(collection, nullptr) << "the collection button opens the collection";
        EXPECT_TRUE(lobby->IsHidden()) << "the lobby waits under the collection";
        ASSERT_TRUE(run.Reaches([&] { return collection->IsCreated(); }, kScreenFrames));
        const std::int32_t price = config->CollectionPages()[0]->GetSkinItemPrice(1);
        EXPECT_EQ(GameRun::At(collection->GameObject(), "Buy/Price/Amount").GetComponent<eng::ui::Label>()->Text(),
                  std::to_string(price));

        player.TapWhenReady(collection->GameObject(), "Buy");
        EXPECT_EQ(data->Money.Value(), 1000 - price) << "paid at once";
        ASSERT_TRUE(collection->LotteryRunning()) << "seven skins of the page are locked: the lottery runs";
        EXPECT_FALSE(GameRun::At(collection->GameObject(), "Close").GetComponent<eng::ui::Button>()->Interactable());
        ASSERT_TRUE(run.Reaches([&] { return !collection->LotteryRunning(); }, 60 * 30));
        skin = data->SelectedSkinId.Value();
        EXPECT_NE(skin, 0) << "the skin bought is worn";
        ASSERT_GT(skin, 0);
        ASSERT_LT(skin, 8) << "bought from the first page";
        EXPECT_TRUE(data->SkinItemsData[static_cast<std::size_t>(skin)].IsUnlocked);
        const auto stored = nlohmann::json::parse(run.Store().GetString("SkinItemsData"));
        EXPECT_TRUE(stored.at(static_cast<std::size_t>(skin)).at("IsUnlocked").get<bool>()) << stored.dump();
        EXPECT_EQ(run.Store().GetInt("SelectedSkinId"), skin);
        auto* tile = collection->GetItem(skin);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(GameRun::At(tile->GameObject(), "Selected").ActiveSelf()) << "the mark moved to the new skin";
        EXPECT_FALSE(GameRun::At(tile->GameObject(), "Locked").ActiveSelf());

        // Back to the lobby, and the sound switched off in its settings.
        player.TapWhenReady(collection->GameObject(), "Close");
        ASSERT_TRUE(player.WaitForLobby(kScreenFrames)) << "closing the collection brings the lobby back";
        EXPECT_EQ(run.Showing<CollectionScreen>(), nullptr);
        player.TapWhenReady(lobby->GameObject(), "SettingsMenu/SettingsButton");
        ASSERT_TRUE(GameRun::At(lobby->GameObject(), "SettingsMenu/Menu").ActiveSelf());
        player.TapWhenReady(lobby->GameObject(), "SettingsMenu/Menu/SoundRow/Toggle");
        EXPECT_FALSE(data->SoundEnabled.Value());
        EXPECT_EQ(run.Store().GetInt("Sound"), 0);
        run.Press(eng::Key::Escape);
        EXPECT_FALSE(GameRun::At(lobby->GameObject(), "SettingsMenu/Menu").ActiveSelf())
            << "Escape closes the menu first";
        ASSERT_TRUE(player.LobbyReady()) << "and leaves the lobby";

        // Levels won one after the other until the rate-us dialog is due.
        const auto& core = config->Core();
        ASSERT_GT(core.rateUsFrequency, 0);
        for (std::int32_t level = 0; level < core.rateUsFrequency; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(player.Game()->LvlNum.Value(), level) << "levels are played in order";
            auto* levelInfo = player.Game()->CurrentLevel.Value();
            ASSERT_NE(levelInfo, nullptr);
            EXPECT_EQ(levelInfo->GameObject().Name(), core.levels[static_cast<std::size_t>(level)]);
            player.PlayAndEnd(true);
            auto* win = player.WaitFor<WinScreen>();
            ASSERT_NE(win, nullptr) << "a won level shows the win screen";
            EXPECT_EQ(GameRun::At(win->GameObject(), "Reward/RewardText").GetComponent<eng::ui::Label>()->Text(),
                      std::to_string(core.levelRewards[static_cast<std::size_t>(level)]));
            const std::int32_t before = data->Money.Value();
            player.TapWhenReady(win->GameObject(), "ContinueButton");
            EXPECT_EQ(data->Money.Value(), before + core.levelRewards[static_cast<std::size_t>(level)]) << "paid";
            EXPECT_EQ(data->CurrentLevelNumber.Value(), level + 1);
            EXPECT_EQ(run.Store().GetInt("CurrentLevelNumber"), level + 1);
            EXPECT_EQ(run.Store().GetInt("Money"), data->Money.Value());
            const bool due = (level + 1) % core.rateUsFrequency == 0;
            if (!due) {
                ASSERT_TRUE(player.WaitForLobby(kStartFrames)) << "continue leads to the lobby of the next level";
                EXPECT_EQ(run.Showing<RateUsScreen>(), nullptr) << "not due at level " << level + 1;
            } else {
                auto* rateUs = player.WaitFor<RateUsScreen>(kStartFrames);
                ASSERT_NE(rateUs, nullptr) << "due at level " << level + 1;
                EXPECT_TRUE(run.Gui()->TryGet<LobbyScreen>()->IsHidden()) << "the dialog hides the lobby";
                run.Frames(30);
                run.Press(eng::Key::Escape);
                ASSERT_TRUE(player.WaitForLobby(kScreenFrames)) << "Escape closes the dialog onto the lobby";
                run.Frames(5);
                EXPECT_EQ(run.Showing<RateUsScreen>(), nullptr) << "shown once per advance";
            }
            EXPECT_EQ(player.Game()->LvlNum.Value(), level + 1);
            EXPECT_EQ(player.LevelLabel(), "LEVEL " + std::to_string(level + 2));
        }
        money = data->Money.Value();
        // Every key but the upgrade levels, stored when an upgrade is bought (startup_test).
        auto keys = dwtest::kKeysStoredAtStart;
        keys.push_back("SkinItemsData");
        for (const auto& key : keys) EXPECT_TRUE(run.Store().HasKey(key)) << "every key of the player's data: " << key;
    }

    GameRun second(data.Path());
    Session player(second);
    ASSERT_TRUE(player.WaitForLobby());
    auto data = player.Data();
    auto config = App::Common().Resolve<CConfig>();
    const auto& core = config->Core();
    EXPECT_EQ(data->Money.Value(), money);
    EXPECT_EQ(data->CurrentLevelNumber.Value(), core.rateUsFrequency);
    EXPECT_EQ(player.Game()->LvlNum.Value(), core.rateUsFrequency);
    EXPECT_EQ(player.LevelLabel(), "LEVEL " + std::to_string(core.rateUsFrequency + 1));
    EXPECT_EQ(data->SelectedSkinId.Value(), skin);
    EXPECT_TRUE(data->SkinItemsData[static_cast<std::size_t>(skin)].IsUnlocked);
    EXPECT_FALSE(data->SoundEnabled.Value()) << "the sound stays off";
    auto* lobby = second.Showing<LobbyScreen>();
    player.TapWhenReady(lobby->GameObject(), "SettingsMenu/SettingsButton");
    EXPECT_FALSE(
        GameRun::At(lobby->GameObject(), "SettingsMenu/Menu/SoundRow/Toggle").GetComponent<eng::ui::Toggle>()->IsOn())
        << "and the settings show it off";
    EXPECT_EQ(second.Showing<RateUsScreen>(), nullptr) << "a restart is no advance";
}

// A returning player past the last template plays a drawn one; losing it and retrying
// replays that template, a new instance of it, with nothing paid and no level advanced.
TEST_F(Flow, ALostLevelShowsTheFailScreenAndEachRetryKeepsTheDrawnTemplate) {
    std::int32_t levelNumber = 0;
    {
        GameRun first(data.Path());
        Session player(first);
        ASSERT_TRUE(player.WaitForLobby());
        levelNumber = static_cast<std::int32_t>(App::Common().Resolve<CConfig>()->Core().levels.size()) + 20;
        player.Data()->CurrentLevelNumber = levelNumber;  // stored: where a long-time player is
        player.Data()->Money = 77;
    }
    GameRun run(data.Path());
    Session player(run);
    ASSERT_TRUE(player.WaitForLobby());
    const auto& core = App::Common().Resolve<CConfig>()->Core();
    const std::int32_t drawn = player.Game()->LvlNum.Value();
    EXPECT_GE(drawn, core.cyclingLevel) << "past the last template, one is drawn from the cycling ones";
    EXPECT_LT(drawn, static_cast<std::int32_t>(core.levels.size()));
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const int before = player.Game()->CurrentLevel.Value()->GameObject().GetInstanceID();
        player.PlayAndEnd(false);
        auto* fail = player.WaitFor<FailScreen>();
        ASSERT_NE(fail, nullptr) << "a lost level shows the fail screen";
        EXPECT_EQ(run.Showing<WinScreen>(), nullptr);
        auto* retry = GameRun::At(fail->GameObject(), "ContinueButton").GetComponent<eng::ui::Button>();
        ASSERT_TRUE(run.Reaches([&] { return Presses(*retry); }, kScreenFrames));
        run.Press(eng::Key::Return);  // the fail screen's one primary button
        ASSERT_TRUE(player.WaitForLobby(kStartFrames)) << "retry leads back to the lobby";
        EXPECT_EQ(player.Game()->LvlNum.Value(), drawn) << "the same template, not a new draw";
        auto* after = player.Game()->CurrentLevel.Value();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->GameObject().GetInstanceID(), before) << "a new instance of it";
        EXPECT_EQ(after->GameObject().Name(), core.levels[static_cast<std::size_t>(drawn)]);
        EXPECT_EQ(player.Data()->CurrentLevelNumber.Value(), levelNumber) << "a loss does not advance";
        EXPECT_EQ(player.Data()->Money.Value(), 77) << "nor pay";
        EXPECT_EQ(run.Showing<RateUsScreen>(), nullptr) << "a retry runs no rate-us check";
    }
}

}  // namespace
