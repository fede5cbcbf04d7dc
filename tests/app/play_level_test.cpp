// A level played end to end on the shipped content: the real game booted headless, a
// scripted player who taps Play and answers the questions by tapping or by keys, frame by
// frame with the seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/support/game_run.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/animator/animator.h"
#include "engine/log.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/temp_dir.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world/camera.h"
#include "gameplay/animation_events/ragdoll_starter.h"
#include "gameplay/boss/s_boss_fight_system.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/fighter_arithmetic.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/panel/overhead_bar.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/s_quiz_control.h"
#include "gui/i_gui_manager.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/win_screen.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::CharactersInfo;
using Nimbrel::HyperCasualTemplate::Game_State;
using Nimbrel::HyperCasualTemplate::LevelInfo;
using Nimbrel::HyperCasualTemplate::QuestionInfo;
using Nimbrel::HyperCasualTemplate::RagdollStarter;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;
namespace Screens = Nimbrel::HyperCasualTemplate::Gui;

// Frames are 1/60 s; every wait below has a bound well past what the level needs.
constexpr int kLobbyLimit = 600;
constexpr int kMeetingLimit = 900;  // Play (or a felled enemy) to the next question
constexpr int kRoundLimit = 400;    // an answer to the round's end

// How the scripted player picks an answer.
enum class Pick { TapRight, TapWrong, KeyRight, KeyWrong };

// A GameState change and the frame it came in.
struct StateAt {
    Game_State state;
    int frame;
};

class PlayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Random::InitState(7);
        dataDir = dwtest::ProcessTempRoot() /
                  ("play-level-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        run = std::make_unique<dwtest::GameRun>(dataDir);
    }
    void TearDown() override {
        states.Dispose();
        run.reset();
        std::filesystem::remove_all(dataDir);
    }

    CGame& Game() const { return *App::Common().Resolve<CGame>(); }
    LevelInfo& Level() const { return *Game().CurrentLevel.Value(); }
    Nimbrel::Gui::IGuiManager& Gui() const {
        return *Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>()->GuiManager.Value();
    }
    QuestionInfo& Panel() const { return *Game().SQuizControl.Value()->QuestionInfo(); }

    // Boots to the lobby with its level spawned, and starts recording GameState.
    void ToLobby() {
        ASSERT_LT(run->FramesUntilLoaded(), 300);
        const int frames = run->FramesUntil(
            [this] {
                auto game = App::Common().Resolve<CGame>();
                return game && Gui().TryGet<Screens::LobbyScreen>() != nullptr && game->CurrentLevel.Value() &&
                       Game().CurrentLevel.Value()->playerInfo != nullptr &&
                       Game().CurrentLevel.Value()->currentBoss != nullptr;
            },
            kLobbyLimit);
        ASSERT_LE(frames, kLobbyLimit) << "the lobby with its level's fighters";
        run->Frames(90);  // the lobby's fade in
        if (states) return;
        states = Game().GameState.Subscribe([this](const Game_State& s) { seen.push_back({s, run->frame}); });
    }
    void PressPlay() {
        auto* lobby = Gui().TryGet<Screens::LobbyScreen>();
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->playBtn(), nullptr);
        run->Tap(lobby->playBtn()->GameObject());
        ASSERT_TRUE(App::Systems()->ActiveSelf()) << "the tap on Play starts the level";
    }
    // The question panel is up, settled, and takes a tap.
    bool QuestionShown() const {
        if (Game().GameState.Value() != Game_State::StartRound) return false;
        auto* body = Panel()._panel.Get();
        auto* group = Panel().GameObject().GetComponent<eng::ui::CanvasGroup>();
        if (body == nullptr || !body->ActiveInHierarchy() || group == nullptr || !group->Interactable()) return false;
        auto* animator = body->GetComponent<eng::Animator>();
        return animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
    }
    // Runs frames until the question is shown; returns the frames run.
    int UntilQuestion() {
        const int frames = run->FramesUntil([this] { return QuestionShown() || Ended(); }, kMeetingLimit);
        EXPECT_TRUE(QuestionShown()) << "no question within " << kMeetingLimit << " frames; state "
                                     << static_cast<int>(Game().GameState.Value());
        return frames;
    }
    bool Ended() const {
        const auto s = Game().GameState.Value();
        return s == Game_State::Boss || s == Game_State::SessionFinishLos || s == Game_State::Finish;
    }
    eng::ui::Button& Button(int which) const {
        return *(which == 1 ? Panel().button1 : Panel().button2).Lookup(Panel().GameObject());
    }
    std::string Text(const QuestionInfo::LabelRef& label) const { return label.Lookup(Panel().GameObject())->Text(); }
    int RightButtonNumber() const { return Panel().rightButton == &Button(1) ? 1 : 2; }

    void Answer(Pick pick) {
        answeredAt = seen.size();
        const int right = RightButtonNumber();
        const int wrong = 3 - right;
        switch (pick) {
            case Pick::TapRight: run->Tap(Button(right).GameObject()); break;
            case Pick::TapWrong: run->Tap(Button(wrong).GameObject()); break;
            case Pick::KeyRight: run->Press(right == 1 ? eng::Key::Digit1 : eng::Key::Right); break;
            case Pick::KeyWrong: run->Press(wrong == 1 ? eng::Key::Left : eng::Key::Digit2); break;
        }
    }
    // Runs frames until the round answered last is decided: RoundComplete has come and
    // the state after it (the next question, walk or the end); returns the frames run.
    int UntilRoundDecided() {
        const std::size_t mark = answeredAt;
        const auto decided = [this, mark] {
            for (std::size_t i = mark; i < seen.size(); ++i)
                if (seen[i].state == Game_State::RoundComplete) return i + 1 < seen.size();
            return false;
        };
        const int frames = run->FramesUntil(decided, kRoundLimit);
        EXPECT_LE(frames, kRoundLimit) << "the round is not decided";
        return frames;
    }
    // With DW_PLAY_SHOTS set to a folder, the frame as <name>.png there: to look at a run.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DW_PLAY_SHOTS"))
            run->driver.SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }
    // Answers every question right until the boss is reached.
    void PlayRightToTheBoss() {
        while (Game().GameState.Value() != Game_State::Boss) {
            UntilQuestion();
            ASSERT_TRUE(QuestionShown());
            Answer(Pick::TapRight);
            UntilRoundDecided();
            ASSERT_LE(run->FramesUntil([this] { return Ended() || QuestionShown(); }, kMeetingLimit), kMeetingLimit);
            ASSERT_NE(Game().GameState.Value(), Game_State::SessionFinishLos);
        }
    }
    // Taps the boss panel's button some seven times a second until the boss falls; returns the taps.
    int TapTheBossDown() {
        auto* bossFight =
            App::Systems()->FindChild("BossFight")->GetComponent<Nimbrel::HyperCasualTemplate::SBossFightSystem>();
        int taps = 0;
        while (Game().GameState.Value() == Game_State::Boss && taps < 400) {
            run->Tap(bossFight->tapButton->GameObject());
            run->Frames(7);
            ++taps;
        }
        EXPECT_EQ(CountOf(Game_State::SessionFinishWin), 1)
            << "the boss falls after " << taps << " taps; state " << static_cast<int>(Game().GameState.Value());
        return taps;
    }
    // Once the screen's continue button has faded in, a tap on it; then frames until the
    // lobby shows the next level with its fighters spawned.
    void ContinueToLobby(Screens::ContinueScreen& screen) {
        run->Frames(240);
        ASSERT_NE(screen.continueBtn(), nullptr);
        run->Tap(screen.continueBtn()->GameObject());
        const int frames = run->FramesUntil(
            [this] {
                return Gui().TryGet<Screens::LobbyScreen>() != nullptr && Level().playerInfo != nullptr &&
                       Level().currentBoss != nullptr;
            },
            300);
        ASSERT_LE(frames, 300) << "back to the lobby";
    }
    int FirstFrameOf(Game_State state) const {
        for (const auto& s : seen)
            if (s.state == state) return s.frame;
        return -1;
    }
    int CountOf(Game_State state) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [&](const StateAt& s) { return s.state == state; }));
    }

    // Every error and warning from the boot on: the level plays without either.
    std::string Problems() const {
        std::string out;
        for (const auto& m : log.messages)
            if (m.type == eng::LogType::Error || m.type == eng::LogType::Warning || m.type == eng::LogType::Exception)
                out += m.condition + "\n";
        return out;
    }

    dwtest::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<dwtest::GameRun> run;
    eng::rx::Disposable states;
    std::vector<StateAt> seen;
    std::size_t answeredAt = 0;  // where in `seen` the last answer was given
};

TEST_F(PlayLevel, APlayerWhoAnswersRightFellsEveryEnemyOnItsHitFrameThenTapsTheBossDownAndIsPaid) {
    ToLobby();
    EXPECT_EQ(Game().GameState.Value(), Game_State::Empty);
    EXPECT_FALSE(App::Systems()->ActiveSelf()) << "the level waits in the lobby";
    LevelInfo& level = Level();
    const auto enemies = level.currentEnemys;
    ASSERT_GE(enemies.size(), 2u) << "a level has regular enemies and a boss";
    ASSERT_TRUE(enemies.back()->isBoss);

    // The lobby shows the level's world: the camera stands beside the player.
    auto* camera = eng::world::Camera::Main();
    ASSERT_NE(camera, nullptr) << "a main camera draws the world behind the lobby";
    const auto followed = [&] {
        return camera->GetTransform().Position().x - level.playerInfo->GetTransform().Position().x;
    };
    const float besidePlayer = followed();
    EXPECT_NEAR(besidePlayer, 1.2f, 1e-3f) << "the rig's offset";

    const int playAt = run->frame;
    PressPlay();
    EXPECT_NE(Gui().TryGet<Screens::GameScreen>(), nullptr);
    const int firstQuestion = UntilQuestion();
    ASSERT_TRUE(QuestionShown());
    RecordProperty("FramesFromPlayToFirstQuestion", run->frame - playAt);
    std::cout << "[ figures ] frames from Play to the first question: " << (run->frame - playAt) << "\n";
    EXPECT_GT(firstQuestion, 30) << "the fighter walks to the first enemy first";

    for (std::size_t i = 0; i + 1 < enemies.size(); ++i) {
        SCOPED_TRACE("enemy " + std::to_string(i));
        if (i > 0) UntilQuestion();
        ASSERT_TRUE(QuestionShown());
        CharactersInfo& enemy = *enemies[i];
        EXPECT_EQ(level.secondCharacterInfo, &enemy) << "enemies are met in spawn order";
        const float gap =
            glm::distance(level.playerInfo->GetTransform().Position(), level.levelPointPositions[i]->Position());
        EXPECT_LE(gap, 0.5f) << "the player stands at its point";
        // A question with two answers and a countdown from the configured seconds.
        EXPECT_FALSE(Text(Panel().questionText).empty());
        const std::string a = Text(Panel().button1Text), b = Text(Panel().button2Text);
        EXPECT_FALSE(a.empty());
        EXPECT_FALSE(b.empty());
        EXPECT_NE(a, b);
        const std::string countdown = Text(Panel().timeText);
        EXPECT_TRUE(countdown == "10" || countdown == "9") << countdown;
        ASSERT_EQ(enemy.HP, 100);
        ASSERT_FLOAT_EQ(enemy.lineHpBar->FillAmount(), 1.0f);
        ASSERT_NE(enemy.canvasBar, nullptr);
        EXPECT_TRUE(enemy.canvasBar->ActiveInHierarchy()) << "the enemy faced shows its bar";
        EXPECT_TRUE(level.playerInfo->canvasBar->ActiveInHierarchy());

        Shot("question" + std::to_string(i));
        Answer(i == 0 ? Pick::TapRight : Pick::KeyRight);  // a tap, then 1 or the right arrow
        // One second of marking, then the kick: the enemy is whole until the kick's hit frame.
        const int fight = run->FramesUntil([this] { return Game().GameState.Value() == Game_State::StartFight; }, 120);
        ASSERT_LE(fight, 120);
        const eng::Animator& anim = *level.playerInfo->anim;
        const std::string kick =
            (anim.IsInTransition(0) ? anim.GetNextAnimatorStateInfo(0) : anim.GetCurrentAnimatorStateInfo(0)).name;
        EXPECT_EQ(kick.rfind("Kik", 0), 0u) << "the player kicks, not " << kick;
        const int kickAt = run->frame;
        const int hit = run->FramesUntil([&] { return enemy.HP == 0; }, 120);
        ASSERT_LE(hit, 120) << "the kick lands";
        EXPECT_GE(run->frame - kickAt, 20) << "on the clip's hit frame (0.35 s or later), not at once";
        EXPECT_FLOAT_EQ(enemy.lineHpBar->FillAmount(), 0.0f) << "the bar shrinks to nothing";
        EXPECT_FALSE(enemy.isLive);
        EXPECT_FALSE(enemy.canvasBar->ActiveSelf()) << "its bar goes with it";
        auto* ragdoll = enemy.GetComponent<eng::physics::Ragdoll>();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_TRUE(ragdoll->IsRagdollActive()) << "the enemy falls as a ragdoll";
        // The hat flies off: the loose copy is shown, free of the head, and moves.
        ASSERT_NE(enemy.ExplosionHead, nullptr);
        eng::SceneObject& hat = enemy.ExplosionHead->Owner();
        EXPECT_TRUE(hat.ActiveInHierarchy());
        EXPECT_EQ(hat.Parent(), nullptr) << "thrown off the head";
        ASSERT_FALSE(enemy.SimpleHead.empty());
        EXPECT_FALSE(enemy.SimpleHead[0]->Owner().ActiveSelf()) << "the worn hat is hidden";
        const glm::vec3 hatAt = hat.GetTransform().Position();
        run->Frames(20);
        Shot("kick" + std::to_string(i));
        EXPECT_GT(glm::distance(hat.GetTransform().Position(), hatAt), 0.2f) << "the hat flies";
        UntilRoundDecided();
        EXPECT_TRUE(Game().GameState.Value() == Game_State::GoNextPoint || Game().GameState.Value() == Game_State::Boss)
            << static_cast<int>(Game().GameState.Value());
        EXPECT_EQ(level.playerInfo->HP, level.playerInfo->hpBase) << "a right answer costs the player nothing";
    }
    const int boss = run->FramesUntil([this] { return Game().GameState.Value() == Game_State::Boss; }, kMeetingLimit);
    ASSERT_LE(boss, kMeetingLimit);
    EXPECT_NEAR(followed(), besidePlayer, 1e-3f) << "the camera followed the player down the road";
    EXPECT_GT(level.playerInfo->GetTransform().Position().x, 15.0f);
    EXPECT_EQ(level.secondCharacterInfo, enemies.back());
    EXPECT_EQ(CountOf(Game_State::StartRound), static_cast<int>(enemies.size()) - 1) << "one round per regular enemy";
    EXPECT_EQ(CountOf(Game_State::SessionFinishLos), 0);
    EXPECT_FALSE(Panel().GameObject().ActiveSelf()) << "the quiz gives way to the boss fight";
    RecordProperty("FramesFromPlayToBoss", run->frame - playAt);
    std::cout << "[ figures ] frames from Play to the boss: " << (run->frame - playAt) << " (" << enemies.size() - 1
              << " regular enemies)\n";

    // The boss fight: the panel shows and the player taps its button some seven times a
    // second until the boss falls.
    auto* fight = App::Systems()->FindChild("BossFight");
    ASSERT_NE(fight, nullptr);
    auto* bossFight = fight->GetComponent<Nimbrel::HyperCasualTemplate::SBossFightSystem>();
    ASSERT_NE(bossFight, nullptr);
    ASSERT_NE(bossFight->bossFightPanel, nullptr);
    run->Frames(2);
    EXPECT_TRUE(bossFight->bossFightPanel->ActiveInHierarchy()) << "the boss panel shows";
    ASSERT_NE(bossFight->tapButton, nullptr);
    CharactersInfo& bossInfo = *enemies.back();
    auto data = App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
    const auto money = data->Money.Value();
    EXPECT_EQ(bossInfo.hpBase, 4 * data->Attack.Value()) << "four of the player's kicks";
    Shot("boss");
    const int taps = TapTheBossDown();
    ASSERT_EQ(CountOf(Game_State::SessionFinishWin), 1);
    EXPECT_EQ(bossInfo.HP, 0);
    EXPECT_FALSE(bossInfo.isLive);
    EXPECT_TRUE(bossInfo.GetComponent<eng::physics::Ragdoll>()->IsRagdollActive());
    EXPECT_GT(level.playerInfo->HP, 0);
    const int won = run->FramesUntil([this] { return Gui().TryGet<Screens::WinScreen>() != nullptr; }, 600);
    ASSERT_LE(won, 600) << "the win screen";
    EXPECT_GT(FirstFrameOf(Game_State::Finish), FirstFrameOf(Game_State::SessionFinishWin));
    EXPECT_FALSE(App::Systems()->ActiveSelf());
    RecordProperty("FramesFromPlayToWin", run->frame - playAt);
    std::cout << "[ figures ] frames from Play to the win screen: " << (run->frame - playAt) << " (" << taps
              << " taps on the boss)\n";

    // Continue: the reward is paid and the next level waits in the lobby.
    ContinueToLobby(*Gui().TryGet<Screens::WinScreen>());
    const auto& core = App::Common().Resolve<CConfig>()->Core();
    EXPECT_EQ(data->Money.Value(), money + core.levelRewards.front());
    EXPECT_EQ(data->CurrentLevelNumber.Value(), 1);
    EXPECT_EQ(Game().LvlNum.Value(), 1);
    EXPECT_EQ(Level().GameObject().Name(), core.levels.at(1));
    EXPECT_EQ(Problems(), "") << "no reference unset, nothing missing";
}

TEST_F(PlayLevel, APlayerWhoAnswersWrongLosesAndTheRetryKeepsTheLevelsTemplate) {
    ToLobby();
    const auto levelNumber = Game().LvlNum.Value();
    const std::string templateName = Level().GameObject().Name();
    PressPlay();
    // The enemy's blow is the player's health over countAttackBeforPlayerDie, and one more:
    // that many wrong answers are the last; keys and taps both answer.
    const int attacks = App::Common().Resolve<CConfig>()->Core().countAttackBeforPlayerDie;
    ASSERT_GE(attacks, 1);
    const std::int32_t hpBase = Level().playerInfo->hpBase;
    const std::int32_t power = Nimbrel::HyperCasualTemplate::FighterArithmetic::EnemyPower(hpBase, attacks);
    const Pick picks[] = {Pick::KeyWrong, Pick::TapWrong};
    float fill = 1.0f;
    for (int i = 0; i < attacks; ++i) {
        SCOPED_TRACE("wrong answer " + std::to_string(i + 1));
        UntilQuestion();
        ASSERT_TRUE(QuestionShown());
        const auto enemyHp = Level().secondCharacterInfo->HP;
        Answer(picks[i % 2]);
        UntilRoundDecided();
        EXPECT_EQ(Level().secondCharacterInfo->HP, enemyHp) << "the enemy strikes, not the player";
        fill = Nimbrel::HyperCasualTemplate::OverheadBar::FillAfterHit(fill, power, hpBase);
        EXPECT_NEAR(Level().playerInfo->lineHpBar->FillAmount(), fill, 1e-5f) << "the bar shrinks by each blow";
        EXPECT_EQ(Level().playerInfo->HP, std::max(0, hpBase - (i + 1) * power));
    }
    EXPECT_EQ(Level().playerInfo->HP, 0);
    EXPECT_FALSE(Level().playerInfo->isLive);
    EXPECT_EQ(CountOf(Game_State::SessionFinishLos), 1);
    EXPECT_EQ(CountOf(Game_State::SessionFinishWin), 0);
    const int finish = run->FramesUntil([this] { return Gui().TryGet<Screens::FailScreen>() != nullptr; }, 300);
    ASSERT_LE(finish, 300) << "the fail screen";
    EXPECT_GT(FirstFrameOf(Game_State::Finish), FirstFrameOf(Game_State::SessionFinishLos));
    EXPECT_EQ(Game().GameState.Value(), Game_State::Empty);
    EXPECT_FALSE(App::Systems()->ActiveSelf());

    // Retry: the same template comes back.
    ContinueToLobby(*Gui().TryGet<Screens::FailScreen>());
    EXPECT_EQ(Game().LvlNum.Value(), levelNumber);
    EXPECT_EQ(Level().GameObject().Name(), templateName);
    EXPECT_EQ(App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>()->CurrentLevelNumber.Value(), 0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(PlayLevel, AnEnemyFelledInOneLevelComesBackFromThePoolInTheNextWholeAndInItsRestPose) {
    ToLobby();
    // Both of the first two levels meet this template: in the first as its last regular
    // enemy, in the second as its first.
    const std::string shared = "EnemyGreen";
    const auto& enemies = Level().currentEnemys;
    const auto it = std::find_if(enemies.begin(), enemies.end(),
                                 [&](const CharactersInfo* e) { return e->GameObject().Name() == shared; });
    ASSERT_NE(it, enemies.end()) << "level 1 meets " << shared;
    CharactersInfo& felled = **it;
    eng::SceneObject& hat = felled.ExplosionHead->Owner();  // the template's own; Play draws another
    PressPlay();
    PlayRightToTheBoss();
    ASSERT_FALSE(felled.isLive);
    eng::SceneObject& thrown = felled.ExplosionHead->Owner();  // the random look's hat
    ASSERT_EQ(thrown.Parent(), nullptr) << "its hat flew off";
    ASSERT_TRUE(felled.GetComponent<eng::physics::Ragdoll>()->IsRagdollActive());
    TapTheBossDown();
    ASSERT_LE(run->FramesUntil([this] { return Gui().TryGet<Screens::WinScreen>() != nullptr; }, 600), 600);
    ContinueToLobby(*Gui().TryGet<Screens::WinScreen>());

    ASSERT_FALSE(Level().currentEnemys.empty());
    CharactersInfo& back = *Level().currentEnemys.front();
    EXPECT_EQ(&back, &felled) << "the same pooled fighter, met first in level 2";
    EXPECT_TRUE(back.isLive);
    EXPECT_EQ(back.HP, 100);
    EXPECT_FLOAT_EQ(back.lineHpBar->FillAmount(), 1.0f);
    EXPECT_FALSE(back.GetComponent<eng::physics::Ragdoll>()->IsRagdollActive());
    // Every loose hat hangs under the hat slot again, hidden, and the worn one shows.
    eng::SceneObject* slot = hat.Parent();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(thrown.Parent(), slot) << "the thrown hat is back under its slot";
    EXPECT_FALSE(thrown.ActiveSelf());
    EXPECT_TRUE(back.SimpleHead[0]->Owner().ActiveSelf()) << "a worn hat is on the head again";
    // Every part is back where it rests (the idle clip turns the joints, it never moves
    // them), its body held by the animation again.
    for (auto* part : back.GameObject().GetComponentsInChildren<RagdollStarter>(true)) {
        SCOPED_TRACE(part->GameObject().Name());
        EXPECT_LT(glm::distance(part->GetTransform().LocalPosition(), part->basePos), 1e-3f);
        ASSERT_NE(part->rb, nullptr);
        EXPECT_TRUE(part->rb->IsKinematic());
    }
    EXPECT_EQ(Problems(), "");
}
}  // namespace
