// The input script of the window play-through (tests/app/scripts/play_level.json): level 1
// won by scripted input alone, on the seeded game. Taps at fixed frames answer right only
// while the seeded run repeats, so this test finds the script afresh (each question's right
// answer read off the panel as it settles), plays it whole from the start, and fails when the
// committed file differs: the content's questions or timing changed. With
// DW_WRITE_PLAY_SCRIPT=1 it writes the file it found instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/support/game_run.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/platform/input_script.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/support/finger_tap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/s_quiz_control.h"
#include "screens/lobby_screen.h"
#include "screens/win_screen.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Game_State;
using Nimbrel::HyperCasualTemplate::QuestionInfo;
namespace Screens = Nimbrel::HyperCasualTemplate::Gui;

constexpr std::uint64_t kSeed = 7;         // window_play.sh runs the game with --seed 7
const glm::vec2 kReference{1080, 1920};    // the layout the script's positions are in
constexpr std::int64_t kPlayAt = 450;      // the lobby has faded in by then
constexpr std::int64_t kThink = 30;        // a player reads the question for half a second
constexpr std::int64_t kBossTapEvery = 7;  // Space some eight times a second
constexpr int kBossTapLimit = 300;
constexpr int kLimit = 4000;  // frames any run may take to its moment

std::filesystem::path CommittedScript() {
    return std::filesystem::path(DW_CONTENT_DIR).parent_path() / "tests/app/scripts/play_level.json";
}

// The moments window_play.sh screenshots, as frames of the script's run.
struct Moments {
    std::int64_t question = -1;  // the first question settled on screen
    std::int64_t kick = -1;      // the first enemy felled by the kick
    std::int64_t boss = -1;      // the boss fight's panel up
    std::int64_t win = -1;       // the win screen opened
};

// One seeded run of the game from its boot, with `events` played as a script.
class ScriptedRun {
public:
    ScriptedRun(const std::filesystem::path& dataDir, const std::vector<eng::ScriptedInput>& events) {
        std::filesystem::remove_all(dataDir);
        eng::Random::InitState(kSeed);
        run = std::make_unique<dwtest::GameRun>(dataDir);
        player =
            std::make_unique<eng::InputScriptPlayer>(run->driver, eng::InputScript{"generated", events}, kReference);
    }
    ~ScriptedRun() {
        player.reset();
        run.reset();
    }
    CGame* Game() const { return App::Common().Resolve<CGame>().get(); }
    Game_State State() const { return Game() ? Game()->GameState.Value() : Game_State::Empty; }
    QuestionInfo& Panel() const { return *Game()->SQuizControl.Value()->QuestionInfo(); }
    // The question panel is up, settled, and takes a tap (as play_level_test sees it).
    bool QuestionShown() const {
        if (State() != Game_State::StartRound) return false;
        auto* body = Panel()._panel.Get();
        auto* group = Panel().GameObject().GetComponent<eng::ui::CanvasGroup>();
        if (body == nullptr || !body->ActiveInHierarchy() || group == nullptr || !group->Interactable()) return false;
        auto* animator = body->GetComponent<eng::Animator>();
        return animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
    }
    // Where a tap on `object` lands, in reference coordinates.
    glm::vec2 ReferenceMiddle(const eng::SceneObject& object) const {
        const auto output = run->driver.GetRenderer().OutputSize();
        return dwtest::ScreenMiddle(*object.GetComponent<eng::RectTransform>()) * kReference.x /
               static_cast<float>(output.width);
    }
    // Runs frames until `done` holds; false when it never did within kLimit frames.
    bool Until(const std::function<bool()>& done) { return run->FramesUntil(done, kLimit) <= kLimit; }
    std::int64_t Frame() const { return run->driver.FramesRun(); }

    std::unique_ptr<dwtest::GameRun> run;
    std::unique_ptr<eng::InputScriptPlayer> player;
};

eng::ScriptedInput Tap(std::int64_t frame, glm::vec2 at) {
    eng::ScriptedInput e;
    e.frame = frame;
    e.position = at;
    return e;
}

eng::ScriptedInput Space(std::int64_t frame) {
    eng::ScriptedInput e;
    e.frame = frame;
    e.kind = eng::ScriptedInput::Kind::Key;
    e.key = eng::Key::Space;
    return e;
}

std::string ScriptText(const std::vector<eng::ScriptedInput>& events, const Moments& m) {
    std::ostringstream out;
    out << "{\n"
        << "  \"// about\": \"Level 1 won from the lobby on the game run with --seed 7 --fixed-step: Play, each "
           "question's right answer tapped half a second after it settles, then Space on the boss until it falls. "
           "Written by app_tests' PlayScript test (DW_WRITE_PLAY_SCRIPT=1 build/tests/app_tests "
           "--gtest_filter='PlayScript.*'), which fails when the game no longer plays this way: regenerate it "
           "then.\",\n"
        << "  \"// moments\": {\"question\": " << m.question << ", \"kick\": " << m.kick << ", \"boss\": " << m.boss
        << ", \"win\": " << m.win << "},\n"
        << "  \"events\": [\n";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        out << "    {\"frame\": " << e.frame << ", ";
        if (e.kind == eng::ScriptedInput::Kind::Key) {
            out << "\"key\": \"Space\"}";
        } else {
            out << "\"tap\": [" << static_cast<int>(e.position.x + 0.5f) << ", "
                << static_cast<int>(e.position.y + 0.5f) << "]}";
        }
        out << (i + 1 < events.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

class PlayScript : public ::testing::Test {
protected:
    dwtest::TestDataDir data{"play-script"};
};

TEST_F(PlayScript, TheCommittedScriptIsTheOneThatWinsLevelOneOnTheSeededGame) {
    std::vector<eng::ScriptedInput> events;
    Moments moments;
    {
        // One run finds the script: each input is played, as the whole script will be, by a
        // script player made before its frame.
        ScriptedRun run(data.Path(), {});
        const auto play = [&](std::vector<eng::ScriptedInput> next) {
            events.insert(events.end(), next.begin(), next.end());
            run.player.reset();  // its inputs are all fed and released
            run.player = std::make_unique<eng::InputScriptPlayer>(
                run.run->driver, eng::InputScript{"generated", std::move(next)}, kReference);
        };
        ASSERT_TRUE(run.Until([&] {
            return run.Frame() >= kPlayAt && run.run->Showing<Screens::LobbyScreen>() != nullptr;
        })) << "the lobby by frame "
            << kPlayAt;
        ASSERT_EQ(run.Frame(), kPlayAt) << "the lobby comes later than the script's Play tap";
        play({Tap(kPlayAt, run.ReferenceMiddle(run.run->Showing<Screens::LobbyScreen>()->playBtn()->GameObject()))});
        for (int question = 0;; ++question) {
            SCOPED_TRACE("question " + std::to_string(question + 1));
            ASSERT_LT(question, 20) << "a level of regular enemies ends in the boss";
            const std::int64_t last = events.back().frame;
            ASSERT_TRUE(run.Until([&] {
                return run.Frame() > last + 1 && (run.QuestionShown() || run.State() == Game_State::Boss ||
                                                  run.State() == Game_State::SessionFinishLos);
            }));
            ASSERT_NE(run.State(), Game_State::SessionFinishLos) << "a scripted answer was wrong";
            if (run.State() == Game_State::Boss) break;
            if (moments.question < 0) moments.question = run.Frame() + kThink / 2;
            play({Tap(run.Frame() + kThink, run.ReferenceMiddle(run.Panel().rightButton->GameObject()))});
            if (moments.kick >= 0) continue;
            auto* first = run.Game()->CurrentLevel.Value()->currentEnemys.front();
            ASSERT_TRUE(run.Until([&] { return first->HP == 0; })) << "the first kick lands";
            moments.kick = run.Frame() + 20;  // the hat in the air
        }
        ASSERT_GE(moments.kick, 0) << "the boss before any question";
        moments.boss = run.Frame() + 30;
        std::vector<eng::ScriptedInput> taps;
        for (int i = 0; i < kBossTapLimit; ++i) taps.push_back(Space(run.Frame() + 10 + i * kBossTapEvery));
        play(std::move(taps));
        ASSERT_TRUE(run.Until([&] {
            return run.State() == Game_State::SessionFinishWin || run.State() == Game_State::SessionFinishLos;
        }));
        ASSERT_EQ(run.State(), Game_State::SessionFinishWin) << "the boss falls to the scripted taps";
        const std::int64_t won = run.Frame();
        std::erase_if(events, [&](const eng::ScriptedInput& e) { return e.frame >= won; });
        ASSERT_TRUE(run.Until([&] { return run.run->Showing<Screens::WinScreen>() != nullptr; })) << "the win screen";
        moments.win = run.Frame() + 240;  // its continue button faded in
    }
    {
        // The script found, played whole from the start, is the same game.
        ScriptedRun run(data.Path(), events);
        ASSERT_TRUE(run.Until([&] {
            return run.run->Showing<Screens::WinScreen>() != nullptr || run.State() == Game_State::SessionFinishLos;
        }));
        EXPECT_EQ(run.Frame() + 240, moments.win) << "the whole script wins on the frame the search did";
    }
    const std::string found = ScriptText(events, moments);
    if (std::getenv("DW_WRITE_PLAY_SCRIPT") != nullptr) {
        std::ofstream(CommittedScript()) << found;
        std::cout << "[ written ] " << CommittedScript() << "\n";
    }
    std::ifstream committed(CommittedScript());
    ASSERT_TRUE(committed) << CommittedScript() << " is missing: write it with DW_WRITE_PLAY_SCRIPT=1";
    std::stringstream text;
    text << committed.rdbuf();
    EXPECT_EQ(text.str(), found) << "the game no longer plays as " << CommittedScript()
                                 << " says (its questions or timing changed): regenerate it with "
                                    "DW_WRITE_PLAY_SCRIPT=1 build/tests/app_tests --gtest_filter='PlayScript.*'";
    // The file reads back as the script found.
    EXPECT_EQ(eng::ReadInputScript(CommittedScript(), kReference).events.size(), events.size());
}

}  // namespace
