// Which UI object a pointer event goes to, and the order of enter, down, up, click and exit.
#include "engine/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "ui_fixture.h"

namespace {

using eng::PointerPhase;
using eng::PointerSource;
using Log = std::vector<std::string>;

// Writes "<object>:<event>" for every event it receives.
class Recorder : public eng::ui::PointerHandler {
public:
    // Must be set before the first event arrives, because Note() writes through it without a
    // check. Target() does this; a recorder added by hand has to do it itself.
    Log* log = nullptr;
    bool throwOnDown = false;
    void OnPointerEnter(const eng::ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const eng::ui::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const eng::ui::PointerEventData&) override {
        // The note comes before the throw, so a handler that fails still leaves its "down" in the
        // log and can be counted.
        Note("down");
        if (throwOnDown) throw std::runtime_error("handler broke");
    }
    void OnPointerDrag(const eng::ui::PointerEventData& e) override {
        Note("drag");
        // Kept whole, not just noted, so that a test can look at the position and press position
        // of each drag.
        drags.push_back(e);
    }
    void OnPointerUp(const eng::ui::PointerEventData&) override { Note("up"); }
    std::vector<eng::ui::PointerEventData> drags;
    void OnPointerClick(const eng::ui::PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { log->push_back(GameObject().Name() + ":" + what); }
};

// Tests place recorders on the canvas, queue pointer events with Pointer() or Tap(), and compare
// the shared log with the exact sequence expected. All recorders of a test write to the same log,
// so it shows the order of events between objects as well as within one. Pointer() only queues:
// nothing reaches a recorder until driver.Step() runs a frame.
class PointerRoutingTest : public dwtest::UiFixture {
protected:
    PointerRoutingTest() : canvas(MakeCanvas("Canvas")) {}

    // An image of (x, y, w, h) with a recorder on it.
    Recorder& Target(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
        // The image is what the pointer can hit and the recorder on the same object is what hears
        // about it; both are needed for a target.
        auto& image = MakeImage(parent, name, x, y, w, h, {200, 200, 200, 255});
        auto& recorder = image.GameObject().AddComponent<Recorder>();
        recorder.log = &log;
        return recorder;
    }
    // Picks out the clicks in their original order, for tests where enter, down, up and exit are
    // not the point.
    Log Clicks() const {
        Log clicks;
        for (const auto& entry : log) {
            if (entry.ends_with(":click")) clicks.push_back(entry);
        }
        return clicks;
    }

    eng::SceneObject& canvas;
    Log log;
};

// The exit at the end belongs to a finger, which is nowhere once it lifts. The mouse test further
// down ends without one.
TEST_F(PointerRoutingTest, AFullTapOnATargetGoesEnterDownUpClickExit) {
    Target(canvas, "A", 0, 0, 100, 100);
    Tap(50, 50);
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

// (75, 75) lies in both squares and goes to B alone; (25, 25) lies only in A. The second tap shows
// that B covers A just where they overlap.
TEST_F(PointerRoutingTest, TheLaterSiblingIsOnTopWhereTargetsOverlap) {
    Target(canvas, "A", 0, 0, 100, 100);
    Target(canvas, "B", 50, 50, 100, 100);
    Tap(75, 75);
    Tap(25, 25);
    EXPECT_EQ(Clicks(), (Log{"B:click", "A:click"}));
}

// Both squares cover the tapped point and the hierarchy order speaks for Back, so the result
// depends on the sorting order 5 against 0.
TEST_F(PointerRoutingTest, AHigherSortingCanvasIsOnTopOfLaterOnes) {
    auto& front = MakeCanvas("Front", 5);
    Target(front, "InFront", 0, 0, 100, 100);
    auto& back = MakeCanvas("Back", 0);  // later in the hierarchy, lower order
    Target(back, "InBack", 0, 0, 100, 100);
    Tap(50, 50);
    EXPECT_EQ(Clicks(), (Log{"InFront:click"}));
}

TEST_F(PointerRoutingTest, GraphicsThatCannotBeHitLetThePointerThroughToTheOneBelow) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one that needs a
        // local variable would not convert.
        void (*spoil)(eng::ui::Image&);
    };
    const std::vector<Case> cases = {
        {"not a raycast target", [](eng::ui::Image& i) { i.SetRaycastTarget(false); }},
        {"graphic disabled", [](eng::ui::Image& i) { i.SetEnabled(false); }},
        {"object inactive", [](eng::ui::Image& i) { i.GameObject().SetActive(false); }},
        {"moved away", [](eng::ui::Image& i) { dwtest::PlaceTopLeft(*i.GetComponent<eng::RectTransform>(), 150, 150, 10, 10); }},
    };
    // Made first and so lowest. It is the one that gets the click each time the square above it
    // cannot be hit.
    Target(canvas, "Below", 0, 0, 100, 100);
    for (const auto& c : cases) {
        auto& above = Target(canvas, std::string("Above ") + c.name, 0, 0, 100, 100);
        // The recorder itself stays enabled in each case. If the spoiled image could still be hit,
        // "Above …:click" would appear in the log instead of "Below:click".
        c.spoil(*above.GetComponent<eng::ui::Image>());
        log.clear();
        Tap(50, 50);
        EXPECT_EQ(Clicks(), (Log{"Below:click"})) << c.name;
        above.GameObject().SetActive(false);  // out of the way of the next case
    }
}

// The label is the graphic on top and takes the hit, but its object has no handler. The event then
// climbs to the parent, whose recorder hears it under the name "Button".
TEST_F(PointerRoutingTest, ALabelOnAButtonPassesItsPressesUpToTheButton) {
    Target(canvas, "Button", 0, 0, 100, 100);
    auto& text = MakeBox(*canvas.FindChild("Button"), "Text", 0, 0, 100, 100);
    text.AddComponent<eng::ui::Label>().SetText("Play");
    Tap(50, 50);
    EXPECT_EQ(Clicks(), (Log{"Button:click"}));
}

// The opposite of the label on a button: the panel is a sibling, and neither it nor the canvas
// above it has a handler. Climbing looks at parents only, so the button underneath hears nothing,
// not even an enter. The panel's half transparency makes no difference.
TEST_F(PointerRoutingTest, AGraphicWithoutAHandlerStillStopsThePointer) {
    Target(canvas, "Button", 0, 0, 100, 100);
    MakeImage(canvas, "Panel", 0, 0, 200, 300, {0, 0, 0, 128});  // a backdrop drawn over the button
    Tap(50, 50);
    EXPECT_EQ(log, Log{});
}

// What counts is where the press began and where the release happens, not the way between: leaving
// A and coming back still clicks. In the third case there is no move before the release, so the
// release must be located by its own position.
TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverTheObjectThatWasPressed) {
    struct Step {
        PointerPhase phase;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log clicks;
    };
    // A is on the left, B on the right; nothing below y = 100.
    const std::vector<Case> cases = {
        {"down and up on A", {{PointerPhase::Down, 50, 50}, {PointerPhase::Up, 50, 50}}, {"A:click"}},
        {"down on A, up on B",
         {{PointerPhase::Down, 50, 50}, {PointerPhase::Move, 150, 50}, {PointerPhase::Up, 150, 50}},
         {}},
        {"down on A, up on empty space", {{PointerPhase::Down, 50, 50}, {PointerPhase::Up, 50, 200}}, {}},
        {"away and back before the release",
         {{PointerPhase::Down, 50, 50}, {PointerPhase::Move, 50, 200}, {PointerPhase::Move, 60, 60}, {PointerPhase::Up, 60, 60}},
         {"A:click"}},
        {"down on empty space, up on A", {{PointerPhase::Down, 50, 200}, {PointerPhase::Up, 50, 50}}, {}},
    };
    Target(canvas, "A", 0, 0, 100, 100);
    Target(canvas, "B", 100, 0, 100, 100);
    for (const auto& c : cases) {
        // The targets are shared by all the cases, so the log has to be emptied or earlier clicks
        // would count again.
        log.clear();
        for (const auto& s : c.steps) {
            Pointer(s.phase, s.x, s.y);
            driver.Step();  // a frame per step, like a finger that takes its time
        }
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
    }
}

// Four rules show in one sequence: the drag is sent to A before the hover changes, B gets only
// enter and exit, the up returns to A though the pointer is over B, and no click follows. All
// three events are handled in a single frame, in the order they were queued.
TEST_F(PointerRoutingTest, TheUpGoesToThePressedObjectWhereverThePointerIsReleased) {
    Target(canvas, "A", 0, 0, 100, 100);
    Target(canvas, "B", 100, 0, 100, 100);
    Pointer(PointerPhase::Down, 50, 50);
    Pointer(PointerPhase::Move, 150, 50);
    Pointer(PointerPhase::Up, 150, 50);
    driver.Step();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:drag", "A:exit", "B:enter", "A:up", "B:exit"}));
}

// Five moves and presses surround exactly two drags. The mouse move happens with nothing pressed,
// and finger 2 never went down, so neither adds one. Each drag carries its own position, while
// pressPosition stays at the (40, 40) of the down.
TEST_F(PointerRoutingTest, MovesWhileDownDragThePressedObjectWithTheirPressPosition) {
    auto& a = Target(canvas, "A", 0, 0, 100, 100);
    Pointer(PointerPhase::Move, 50, 50, PointerSource::Mouse);  // hovering: no drag
    Pointer(PointerPhase::Down, 40, 40);
    Pointer(PointerPhase::Move, 60, 45);
    Pointer(PointerPhase::Move, 180, 250);  // far off A: still its drag
    Pointer(PointerPhase::Up, 180, 250);
    Pointer(PointerPhase::Move, 30, 30, PointerSource::Touch, 2);  // a finger that never went down
    driver.Step();
    ASSERT_EQ(a.drags.size(), 2u);
    EXPECT_EQ(a.drags[1].position, glm::vec2(180, 250));
    EXPECT_EQ(a.drags[1].pressPosition, glm::vec2(40, 40));
}

TEST_F(PointerRoutingTest, TheMouseHoversWithoutPressingAndOnlyItsLeftButtonPresses) {
    Target(canvas, "A", 0, 0, 100, 100);
    Pointer(PointerPhase::Move, 50, 50, PointerSource::Mouse);
    // The last argument is the mouse button, and 3 is the right one. The hover is already set by
    // the move before it, so the log still has enter and exit but nothing between.
    Pointer(PointerPhase::Down, 50, 50, PointerSource::Mouse, 0, 3);
    Pointer(PointerPhase::Up, 50, 50, PointerSource::Mouse, 0, 3);
    Pointer(PointerPhase::Move, 150, 150, PointerSource::Mouse);
    driver.Step();
    EXPECT_EQ(log, (Log{"A:enter", "A:exit"})) << "a right click presses nothing";

    log.clear();
    Pointer(PointerPhase::Move, 50, 50, PointerSource::Mouse);
    Pointer(PointerPhase::Down, 50, 50, PointerSource::Mouse);
    Pointer(PointerPhase::Up, 50, 50, PointerSource::Mouse);
    driver.Step();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click"})) << "the mouse stays over A after the click";
}

// Finger 2 goes down second and up first, so B's click comes before A's. With one shared press,
// the second down would replace the first and A would lose its click.
TEST_F(PointerRoutingTest, EachFingerIsFollowedOnItsOwn) {
    Target(canvas, "A", 0, 0, 100, 100);
    Target(canvas, "B", 100, 0, 100, 100);
    Pointer(PointerPhase::Down, 50, 50, PointerSource::Touch, 1);
    Pointer(PointerPhase::Down, 150, 50, PointerSource::Touch, 2);
    Pointer(PointerPhase::Up, 150, 50, PointerSource::Touch, 2);
    Pointer(PointerPhase::Up, 50, 50, PointerSource::Touch, 1);
    driver.Step();
    EXPECT_EQ(Clicks(), (Log{"B:click", "A:click"}));
}

// The up and exit in the log come from the focus loss itself. The release queued after it finds no
// press left, so it adds neither a second up nor a click.
TEST_F(PointerRoutingTest, LosingTheFocusReleasesEveryPressWithoutAClick) {
    Target(canvas, "A", 0, 0, 100, 100);
    Pointer(PointerPhase::Down, 50, 50);
    driver.Input().Push(eng::FocusEvent{false});
    Pointer(PointerPhase::Up, 50, 50);  // the release the app hears after coming back
    driver.Step();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(PointerRoutingTest, APressedObjectSwitchedOffBeforeTheReleaseIsNotClicked) {
    auto& a = Target(canvas, "A", 0, 0, 100, 100);
    Pointer(PointerPhase::Down, 50, 50);
    // The press needs a frame of its own. Without it the object would already be inactive when the
    // down is handled, and it would not be pressed at all.
    driver.Step();
    a.GameObject().SetActive(false);
    Pointer(PointerPhase::Up, 50, 50);
    driver.Step();
    // An inactive object hears nothing more: not only the click but also the up and the exit are
    // missing.
    EXPECT_EQ(log, (Log{"A:enter", "A:down"}));
}

TEST_F(PointerRoutingTest, AnObjectDestroyedBeforeTheTapIsNotHitThoughItLastsTheFrame) {
    Target(canvas, "Below", 0, 0, 100, 100);
    auto& doomed = Target(canvas, "Doomed", 0, 0, 100, 100);
    driver.GetEngine().Destroy(doomed.GameObject());
    Tap(50, 50);  // its frame: the object goes only at the end of it
    EXPECT_EQ(Clicks(), (Log{"Below:click"}));
}

// Two recorders sit on one object and only the first throws. Both must note the down, and both the
// click, so the failure stops neither the other handler nor the rest of the tap for the one that
// failed.
TEST_F(PointerRoutingTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHearTheEvent) {
    auto& a = Target(canvas, "A", 0, 0, 100, 100);
    a.throwOnDown = true;
    auto& second = a.GameObject().AddComponent<Recorder>();
    second.log = &log;
    // Has to exist before the tap, since it is the tap that writes the exception to the log.
    dwtest::LogCapture capture;
    Tap(50, 50);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:down"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:click"), 2) << "the tap goes on after the failure";
    // Exactly one, as only one of the two recorders throws. The assertion also guards the [0] on
    // the next line.
    ASSERT_EQ(capture.OfType(eng::LogType::Exception).size(), 1u);
    EXPECT_NE(capture.OfType(eng::LogType::Exception)[0].condition.find("handler broke"), std::string::npos);
}

// Asks for the graphic itself, with no event and no climbing to a handler: the caption is named
// though it has no recorder. It covers only the first 50 × 50 of A, so (75, 75) names A, and a
// point over nothing gives null.
TEST_F(PointerRoutingTest, HitTestNamesTheTopmostGraphicsObjectOrNothing) {
    Target(canvas, "A", 0, 0, 100, 100);
    auto& label = MakeBox(*canvas.FindChild("A"), "Caption", 0, 0, 50, 50).AddComponent<eng::ui::Label>();
    label.SetText("Go");
    EXPECT_EQ(ui.HitTest({25, 25}), &label.GameObject());
    EXPECT_EQ(ui.HitTest({75, 75}), canvas.FindChild("A"));
    EXPECT_EQ(ui.HitTest({150, 250}), nullptr);
}

}  // namespace
