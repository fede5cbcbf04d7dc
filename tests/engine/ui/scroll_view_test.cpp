// Scroll views driven by scripted pointers and the wheel: what a drag moves, how a
// release glides and springs back, which page a swipe lands on, what the view clips,
// and that a swipe over a button does not press it.
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace {

using eng::PointerPhase;
using eng::ui::MovementType;
using eng::ui::ScrollView;

// Opaque, so a pixel filled with it can be compared with the exact colour. The view's own image
// uses the fully transparent colour instead, which lets the background show wherever no content is
// drawn.
constexpr eng::render::Color kRedFill{220, 30, 30, 255};
constexpr eng::render::Color kClear{0, 0, 0, 0};

// A 100 × 100 view at (20, 40) on a 200 × 300 screen, one pixel a unit; its content hangs
// from the view's top-left corner.
class ScrollViewTest : public dwtest::UiFixture {
protected:
    // The view covers x 20…120 and y 40…140 of the screen. No call here hands the content to the
    // scroll view: the tests rely on it picking up this child by itself, although the child is
    // made after the component.
    ScrollViewTest() : canvas(MakeCanvas("Canvas")) {
        auto& image = MakeImage(canvas, "View", 20, 40, 100, 100, kClear);
        viewObject = &image.GameObject();
        viewObject->AddComponent<eng::ui::RectMask>();
        view = &viewObject->AddComponent<ScrollView>();
        content = MakeBox(*viewObject, "Content", 0, 0, 100, 300).GetComponent<eng::RectTransform>();
    }

    // A finger from (x, y) moved by (dx, dy) over `frames` frames, one move a frame, then
    // lifted (unless `lift` is false).
    void Swipe(float x, float y, float dx, float dy, int frames, bool lift = true) {
        // The press gets a frame of its own and so does each move, so `frames` sets the speed: at
        // 60 frames a second, 40 pixels in 4 frames is 10 a frame, or 600 a second. In the last
        // round f is exactly 1, so the finger ends on (x + dx, y + dy).
        Pointer(PointerPhase::Down, x, y);
        driver.Step();
        for (int i = 1; i <= frames; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            Pointer(PointerPhase::Move, x + dx * f, y + dy * f);
            driver.Step();
        }
        if (lift) {
            // Lifted where the last move ended, so the release itself adds no travel.
            Pointer(PointerPhase::Up, x + dx, y + dy);
            driver.Step();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Three pages side by side, each 100 wide once laid out.
    void MakePaged() {
        // The pages are made 10 wide and get the view's width from RefreshLayout, after which page
        // n rests at x = -100 × n. Subscribing comes last, so `pages` holds the changes a test
        // causes and none from this set-up.
        content->SetSizeDelta({100, 100});
        for (int i = 0; i < 3; ++i) MakeImage(content->GameObject(), "Page" + std::to_string(i), 0, 0, 10, 100, kRedFill);
        view->SetVertical(false);
        view->SetPaged(true);
        view->RefreshLayout();
        view->OnPageChanged().Subscribe([this](int page) { pages.push_back(page); });
    }

    eng::SceneObject& canvas;
    eng::SceneObject* viewObject = nullptr;
    ScrollView* view = nullptr;
    eng::RectTransform* content = nullptr;
    std::vector<int> pages;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerInsideTheBounds) {
    EXPECT_EQ(view->MinPosition(), glm::vec2(0, 0));
    EXPECT_EQ(view->MaxPosition(), glm::vec2(0, 200)) << "300 tall in a 100 view: 200 to scroll";
    // The finger stays down, because after a release the content could glide on before its
    // position is read.
    Swipe(70, 120, 0, -60, 6, false);
    EXPECT_TRUE(view->Dragging());
    EXPECT_FLOAT_EQ(view->Position().y, 60) << "a finger moved 60 pixels up lifts the content 60 units";
    EXPECT_FLOAT_EQ(view->Position().x, 0) << "across stays: the content is as wide as the view";
}

TEST_F(ScrollViewTest, PastTheEdgeTheContentLagsAndSpringsBackAfterTheRelease) {
    view->SetSettings({MovementType::Elastic, 0.1f, false, 0.135f, 12});
    // The content starts at its top edge, so the whole pull of 80 goes past it; content that
    // followed the finger rigidly would stand at -80.
    Swipe(70, 60, 0, 80, 4, false);
    const float stretched = view->Position().y;
    EXPECT_LT(stretched, 0) << "pulled down past the top";
    EXPECT_GT(stretched, -80) << "an elastic edge gives less than the pull";
    Pointer(PointerPhase::Up, 70, 140);
    Frames(60);
    EXPECT_NEAR(view->Position().y, 0, 1e-3) << "back at the top edge a second later";
    EXPECT_FALSE(view->Dragging());
}

TEST_F(ScrollViewTest, AClampedViewNeverGoesPastItsEdge) {
    view->SetSettings({MovementType::Clamped, 0.1f, true, 0.135f, 12});
    Swipe(70, 60, 0, 80, 4, false);
    EXPECT_FLOAT_EQ(view->Position().y, 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStopsInsideTheBounds) {
    Swipe(70, 130, 0, -40, 4);  // 40 units in 4 frames: 600 units a second
    const float released = view->Position().y;
    // Half the finger's 600 units a second, which leaves room for how the view measures speed and
    // slows down.
    EXPECT_GT(view->Velocity().y, 300);
    Frames(1);
    const float oneFrameLater = view->Position().y;
    EXPECT_GT(oneFrameLater, released) << "it glides on";
    // Five seconds. The speed is then compared with exactly zero, so the view has to end a glide
    // outright and not just let it shrink for ever.
    Frames(300);
    EXPECT_EQ(view->Velocity(), glm::vec2(0)) << "and stops";
    EXPECT_GE(view->Position().y, 0);
    EXPECT_LE(view->Position().y, 200);
}

TEST_F(ScrollViewTest, APressStopsAGlideWhereItIs) {
    Swipe(70, 130, 0, -40, 4);
    Frames(2);
    // This finger is not lifted: the ten frames after the reading check that the content stays put
    // under a held press.
    Pointer(PointerPhase::Down, 70, 100);
    Frames(1);
    const float held = view->Position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(view->Position().y, held);
}

TEST_F(ScrollViewTest, TheWheelScrollsByStepsAndStopsAtTheEdges) {
    struct Case {
        float turn;
        float expected;
    };
    // Turning towards the player shows what is below: the content goes up.
    const Case cases[] = {{-1, 60}, {-2, 180}, {-1, 200}, {3, 20}, {1, 0}};
    for (const Case& c : cases) {
        // The cases build on each other at 60 units a turn: 0 + 60 = 60, then + 120 = 180, then
        // 240 cut to 200, then 200 - 180 = 20, then -40 cut to 0. Reordering them changes the
        // expected values.
        driver.Input().Push(eng::WheelEvent{{70, 90}, {0, c.turn}});
        driver.Step();
        EXPECT_FLOAT_EQ(view->Position().y, c.expected) << "after a turn of " << c.turn;
    }
    // x 150 lies right of the view's edge at 120. The content is at 0 here and this turn would
    // lift it to 60, so staying at 0 shows the event was not taken.
    driver.Input().Push(eng::WheelEvent{{150, 90}, {0, -1}});
    driver.Step();
    EXPECT_FLOAT_EQ(view->Position().y, 0) << "a wheel beside the view does not scroll it";
}

TEST_F(ScrollViewTest, ASwipeLandsOnThePageItWasFlickedTowardsOrTheNearest) {
    MakePaged();
    ASSERT_EQ(view->PageCount(), 3);
    struct Case {
        const char* what;
        float dx;
        int frames;
        int page;
    };
    // Each swipe starts from the page the one before it left. The slow drags move 1 and 1.5 units
    // a frame, 60 and 90 a second, so distance decides: 40 is under half of 100, 60 is over. The
    // flicks move 10 or 15 a frame, 600 or 900 a second, and turn the page after only 20 units.
    const Case cases[] = {
        {"a slow drag of under half a page springs back", -40, 40, 0},
        {"a slow drag past half a page goes on to the next", -60, 40, 1},
        {"a quick flick of a fifth turns the page", -20, 2, 2},
        {"a flick at the last page stays there", -30, 2, 2},
        {"a quick flick back turns back", 20, 2, 1},
    };
    for (const Case& c : cases) {
        Swipe(70, 90, c.dx, 0, c.frames);
        // A second for the view to ease onto its page, since the position is compared with the
        // exact resting place.
        Frames(60);
        EXPECT_EQ(view->CurrentPage(), c.page) << c.what;
        EXPECT_FLOAT_EQ(view->Position().x, -100.0f * static_cast<float>(c.page)) << c.what << ": at rest on it";
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1})) << "one event per change";
}

TEST_F(ScrollViewTest, GoToPageEasesThereAndClampsAPageThatIsNotThere) {
    MakePaged();
    view->GoToPage(2);
    EXPECT_EQ(view->CurrentPage(), 2) << "the page changes at once";
    Frames(1);
    EXPECT_GT(view->Position().x, -200) << "the view eases";
    Frames(60);
    EXPECT_FLOAT_EQ(view->Position().x, -200);

    dwtest::LogCapture log;
    // Page 7 is cut to the last index, 2, which is already current. That is no change, so no event
    // is added and the final list is {2, 0}.
    view->GoToPage(7, false);
    EXPECT_EQ(view->CurrentPage(), 2);
    ASSERT_EQ(log.OfType(eng::LogType::Warning).size(), 1u);
    EXPECT_NE(log.messages[0].condition.find("no page 7 of 3"), std::string::npos) << log.messages[0].condition;

    view->GoToPage(0, false);
    EXPECT_FLOAT_EQ(view->Position().x, 0) << "without animation at once";
    EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

TEST_F(ScrollViewTest, TheWheelStepsPages) {
    MakePaged();
    driver.Input().Push(eng::WheelEvent{{70, 90}, {0, -1}});
    Frames(60);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(view->Position().x, -100);
}

TEST_F(ScrollViewTest, PixelsOfTheContentOutsideTheViewAreNotDrawn) {
    // On the screen this image covers y 40…340 and the next one x 10…160, y 50…60. Row 139 is
    // therefore the last inside the view, and the samples at x 15 and 125 lie on the wide image
    // but beyond the view's sides.
    MakeImage(content->GameObject(), "Tall", 0, 0, 100, 300, kRedFill);
    MakeImage(*viewObject, "Wide", -10, 10, 150, 10, kRedFill);  // sticks out of both sides
    driver.Step();
    const auto& frame = driver.LastFrame();
    EXPECT_EQ(frame.At(60, 90), kRedFill) << "inside the view";
    EXPECT_EQ(frame.At(60, 139), kRedFill) << "the view's last row";
    EXPECT_EQ(frame.At(60, 140), dwtest::kBackground) << "the content goes on below the view";
    EXPECT_EQ(frame.At(60, 200), dwtest::kBackground);
    EXPECT_EQ(frame.At(15, 55), dwtest::kBackground) << "left of the view";
    EXPECT_EQ(frame.At(125, 55), dwtest::kBackground) << "right of the view";
    EXPECT_EQ(frame.At(21, 55), kRedFill);

    viewObject->GetComponent<eng::ui::RectMask>()->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(driver.LastFrame().At(60, 200), kRedFill) << "without the mask all of it shows";
}

TEST_F(ScrollViewTest, ATapOnContentOutsideTheViewPassesItBy) {
    auto& button = MakeImage(content->GameObject(), "Button", 0, 0, 100, 300, kRedFill).GameObject().AddComponent<eng::ui::Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&](auto) { ++clicks; });
    Tap(60, 200);
    EXPECT_EQ(clicks, 0) << "below the view, where the button is not drawn";
    Tap(60, 90);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ASwipeThatStartsOnAButtonScrollsAndDoesNotClick) {
    auto& button = MakeImage(content->GameObject(), "Button", 0, 0, 100, 300, kRedFill).GameObject().AddComponent<eng::ui::Button>();
    int clicks = 0, ups = 0;
    button.OnClick().Subscribe([&](auto) { ++clicks; });
    button.OnUp().Subscribe([&](auto) { ++ups; });
    // The finger is lifted at (70, 70), still over the button, so only the press given up at the
    // start of the drag keeps this from being a click.
    Swipe(70, 120, 0, -50, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1) << "the button let go when the drag began";
    EXPECT_GT(view->Position().y, 45);

    // The first swipe may have left the content anywhere from 0 to 200, but the button then still
    // covers at least y 40…140, so this press lands on it.
    Swipe(70, 90, 0, -5, 1);  // under the drag threshold: a tap that wobbled
    EXPECT_EQ(clicks, 1);
}

}  // namespace
