// Buttons and toggles: when they react, how they look in each state, their streams.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "../support/log_capture.h"
#include "ui_fixture.h"

namespace {

using eng::PointerPhase;
using eng::PointerSource;
using eng::render::Color;

class ControlsTest : public dwtest::UiFixture {
protected:
    ControlsTest() : canvas(MakeCanvas("Canvas")) {}
    // The handlers refer to locals of the test body, which are gone by now. Ending the
    // subscriptions before the base fixture is torn down keeps a late event from reaching them.
    ~ControlsTest() override {
        for (auto& s : subscriptions) s.Dispose();
    }
    template <class Control>
    Control& Make(const std::string& name, float x = 0, float y = 0) {
        // The control goes on the image's own object, which is how it finds its target graphic
        // without being given one.
        auto& image = MakeImage(canvas, name, x, y, 100, 100, {255, 255, 255, 255});
        return image.GameObject().template AddComponent<Control>();
    }
    void Count(eng::ui::Button& button, int& clicks) {
        subscriptions.push_back(button.OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; }));
    }

    eng::SceneObject& canvas;
    std::vector<eng::rx::Disposable> subscriptions;
};

TEST_F(ControlsTest, AButtonTintsItsGraphicWithTheColourOfItsState) {
    auto& button = Make<eng::ui::Button>("Play");
    eng::ui::ColorBlock colors;
    colors.normalColor = {255, 255, 255, 255};
    colors.highlightedColor = {255, 0, 0, 255};
    colors.pressedColor = {0, 255, 0, 255};
    colors.disabledColor = {0, 0, 255, 128};
    button.SetColors(colors);
    auto* image = button.GetComponent<eng::ui::Image>();
    ASSERT_EQ(button.TargetGraphic(), image) << "the graphic on its own object by default";

    struct Case {
        const char* name;
        std::function<void()> act;
        eng::ui::SelectionState state;
        Color drawn;
    };
    // The cases run in order on one button and build on each other: the mouse stays over it, then
    // stays held, and is still held when the button is made not interactable. Disabled must
    // therefore win over Pressed.
    const std::vector<Case> cases = {
        {"at rest", [] {}, eng::ui::SelectionState::Normal, {255, 255, 255, 255}},
        {"mouse over it",
         [this] {
             Pointer(PointerPhase::Move, 50, 50, PointerSource::Mouse);
             driver.Step();
         },
         eng::ui::SelectionState::Highlighted, {255, 0, 0, 255}},
        {"mouse held down on it",
         [this] {
             Pointer(PointerPhase::Down, 50, 50, PointerSource::Mouse);
             driver.Step();
         },
         eng::ui::SelectionState::Pressed, {0, 255, 0, 255}},
        {"not interactable", [&button] { button.SetInteractable(false); }, eng::ui::SelectionState::Disabled,
         {0, 0, 255, 128}},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(button.CurrentState(), c.state) << c.name;
        // The image is white, so the colour drawn is the state's colour itself.
        EXPECT_EQ(image->DrawColor(1), c.drawn) << c.name;
    }
    // The button is still disabled here; only the tint goes, and the image's own white returns.
    button.SetTransition(eng::ui::Transition::None);
    EXPECT_EQ(image->DrawColor(1), (Color{255, 255, 255, 255})) << "no tint without the colour transition";
}

TEST_F(ControlsTest, AButtonClicksOnlyWhileActiveEnabledAndInteractable) {
    struct Case {
        const char* name;
        // A plain function pointer, so a case can change only the button it is handed.
        void (*spoil)(eng::ui::Button&);
        int clicks;
    };
    const std::vector<Case> cases = {
        {"as it is", [](eng::ui::Button&) {}, 1},
        {"not interactable", [](eng::ui::Button& b) { b.SetInteractable(false); }, 0},
        {"in a group that is not interactable",
         [](eng::ui::Button& b) { b.GameObject().AddComponent<eng::ui::CanvasGroup>().SetInteractable(false); }, 0},
        {"component disabled", [](eng::ui::Button& b) { b.SetEnabled(false); }, 0},
    };
    for (const auto& c : cases) {
        auto& button = Make<eng::ui::Button>(c.name);
        int clicks = 0;
        // Not kept through Count, because this counter lives for one pass of the loop and the
        // subscription must end with it.
        auto counting = button.OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; });
        c.spoil(button);
        Tap(50, 50);
        button.Click();  // from code: the same rules
        counting.Dispose();
        // Two attempts, the tap and the call from code, so a working button counts 2 and a spoiled
        // one 0.
        EXPECT_EQ(clicks, 2 * c.clicks) << c.name;
        button.GameObject().SetActive(false);  // out of the way of the next case, made in the same place
    }
}

TEST_F(ControlsTest, PointerStreamsReportPressesEvenWhenTheButtonCannotClick) {
    auto& button = Make<eng::ui::Button>("Locked");
    button.SetInteractable(false);
    std::vector<std::string> seen;
    // Makes a handler that records one fixed word, so four streams write to one list and their
    // order relative to each other can be checked.
    auto note = [&seen](const char* what) {
        return [&seen, what](const eng::ui::PointerEventData&) { seen.push_back(what); };
    };
    subscriptions.push_back(button.OnEnter().Subscribe(note("enter")));
    subscriptions.push_back(button.OnDown().Subscribe(note("down")));
    subscriptions.push_back(button.OnUp().Subscribe(note("up")));
    subscriptions.push_back(button.OnExit().Subscribe(note("exit")));
    int clicks = 0;
    Count(button, clicks);
    Tap(50, 50);
    // A single tap gives all four, ending with the exit: its pointer does not stay over the button
    // afterwards.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, AStreamOfADestroyedButtonCompletesAtOnceWhenSubscribed) {
    auto& button = Make<eng::ui::Button>("Gone");
    // Taken while the button is alive and used after it is gone, so the stream has to cope without
    // its button.
    const auto clicks = button.OnClick();
    driver.GetEngine().Destroy(button.GameObject());
    driver.Step();
    bool completed = false;
    // There is no step between subscribing and the check, so completion has to arrive inside
    // Subscribe itself.
    clicks.Subscribe([](const eng::rx::Unit&) {}, [&completed] { completed = true; });
    EXPECT_TRUE(completed);
}

TEST_F(ControlsTest, AToggleStreamGivesTheCurrentStateThenEveryChange) {
    auto& toggle = Make<eng::ui::Toggle>("Sound");
    std::vector<bool> heard;
    // A new toggle is on, and subscribing reports that straight away: this is the first true in
    // the list below.
    subscriptions.push_back(toggle.OnValueChanged().Subscribe([&heard](const bool& on) { heard.push_back(on); }));
    Tap(50, 50);             // flips off
    toggle.SetIsOn(false);   // no change, no news
    toggle.SetIsOn(true);    // from code: heard like a tap
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));

    toggle.SetInteractable(false);
    Tap(50, 50);
    EXPECT_TRUE(toggle.IsOn()) << "a toggle that is not interactable does not flip";
}

TEST_F(ControlsTest, AToggleShowsItsCheckmarkOnlyWhileOnEvenWhenDisabled) {
    auto& toggle = Make<eng::ui::Toggle>("Vibration");
    auto& check = MakeImage(toggle.GameObject(), "Check", 25, 25, 50, 50, {0, 200, 0, 255});
    // The path is looked up from the toggle's own object, so "Check" names its direct child.
    toggle.SetCheckmarkPath("Check");
    driver.Step();
    EXPECT_EQ(toggle.Checkmark(), &check);
    EXPECT_EQ(check.DrawColor(1).a, 255);
    toggle.SetIsOn(false);
    // Hidden means drawn with alpha 0; the image object stays in place.
    EXPECT_EQ(check.DrawColor(1).a, 0);
    toggle.SetEnabled(false);
    EXPECT_EQ(check.DrawColor(1).a, 0) << "a disabled toggle still hides it";
    // The mark has to follow the value in both directions while the component is disabled, so it
    // is switched back on here.
    toggle.SetIsOn(true);
    EXPECT_EQ(check.DrawColor(1), (Color{0, 200, 0, 255})) << "shown untinted: it is not the target graphic";
}

TEST_F(ControlsTest, ABrokenGraphicPathIsReportedOnceNamingTheControlAndField) {
    auto& toggle = Make<eng::ui::Toggle>("Music");
    // Capturing starts before the path is set, so an error logged by the setter itself would be
    // counted too.
    dwtest::LogCapture capture;
    toggle.SetCheckmarkPath("Missing/Check", "content/templates/Settings.json: components[2].fields.checkmark");
    // This lookup and the two steps after it each give the toggle a chance to complain, yet one
    // error in total is allowed.
    EXPECT_EQ(toggle.Checkmark(), nullptr);
    driver.Step();
    driver.Step();
    const auto errors = capture.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("Toggle on 'Canvas/Music': checkmark 'Missing/Check'"), std::string::npos)
        << errors[0].condition;
    // The second argument of SetCheckmarkPath says where the path was written, and the message
    // must carry it so the faulty field can be found.
    EXPECT_NE(errors[0].condition.find("Settings.json: components[2].fields.checkmark"), std::string::npos);
}

class BackKeyTest : public dwtest::UiFixture {};

TEST_F(BackKeyTest, TheBackStreamHearsTheBackKeyGoingDownOnly) {
    int backs = 0;
    auto subscription = ui.OnBack().Subscribe([&backs](const eng::rx::Unit&) { ++backs; });
    struct Case {
        const char* name;
        eng::KeyEvent key;
        int backs;
    };
    // After the key come two flags, down and auto-repeat. The first three cases follow one real
    // press: down, repeated while held, released. Only the first counts, so holding the key does
    // not go back several times.
    const std::vector<Case> cases = {
        {"back down", {eng::Key::Escape, true, false}, 1},
        {"its auto-repeat", {eng::Key::Escape, true, true}, 0},
        {"back up", {eng::Key::Escape, false, false}, 0},
        {"another key", {eng::Key::Return, true, false}, 0},
    };
    for (const auto& c : cases) {
        // Reset for each case, so expected counts are per event and not running totals.
        backs = 0;
        driver.Input().Push(c.key);
        driver.Step();
        EXPECT_EQ(backs, c.backs) << c.name;
    }
    subscription.Dispose();
}

}  // namespace
