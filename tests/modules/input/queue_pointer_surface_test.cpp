// The input surface over the engine's input queue: one pointer at a time, the drag
// threshold, the surface's rectangle, and gestures cut short by the app losing focus.
#include <gtest/gtest.h>

#include "engine/support/log_capture.h"
#include "modules/input/input_scene.h"
#include "utils/nimbrel_log.h"

namespace {

using input_test::InputScene;
using input_test::QueuePointerSurface;
using input_test::Recorder;
using Names = std::vector<std::string>;
using Corvane::Common::Modules::Input::SurfacePointer;

// What the surface itself says, as "down", "up", "begin", "drag", "end" with positions.
class SurfaceLog {
public:
    // All five streams append to one list, so a test can compare the order between streams as well
    // as within each.
    explicit SurfaceLog(QueuePointerSurface& s) {
        Listen(s.PointerDown(), "down");
        Listen(s.PointerUp(), "up");
        Listen(s.BeginDrag(), "begin");
        Listen(s.Drag(), "drag");
        Listen(s.EndDrag(), "end");
    }
    // The callbacks hold this object's address and the surface outlives it, so they must be
    // unsubscribed before the list goes away.
    ~SurfaceLog() {
        for (auto& h : _handles) h.Dispose();
    }
    // A copy would hear nothing, as the callbacks keep writing to the original.
    SurfaceLog(const SurfaceLog&) = delete;
    SurfaceLog& operator=(const SurfaceLog&) = delete;

    std::vector<std::pair<std::string, glm::vec2>> heard;

private:
    void Listen(eng::rx::Observable<SurfacePointer> events, std::string name) {
        // The name is captured by value because the parameter is gone once Listen returns, long
        // before an event arrives.
        _handles.push_back(events.Subscribe([this, name](const SurfacePointer& e) { heard.emplace_back(name, e.position); }));
    }
    std::vector<eng::rx::Disposable> _handles;
};

using Heard = std::vector<std::pair<std::string, glm::vec2>>;

class PointerSurface : public InputScene {
protected:
    // Queues a raw mouse event from a position measured from the bottom left. The flip uses the
    // fixed kHeight, not the current _screen, so it suits only tests that keep the default height.
    void Mouse(eng::PointerPhase phase, glm::vec2 at, int button) {
        eng::PointerEvent e;
        e.source = eng::PointerSource::Mouse;
        e.phase = phase;
        // A move carries button 0 whatever the caller passed, so the surface has to remember which
        // button began the press.
        e.button = phase == eng::PointerPhase::Move ? 0 : button;
        e.pressed = phase != eng::PointerPhase::Up;
        e.position = {at.x, static_cast<float>(kHeight) - at.y};
        queue.Push(e);
    }
};

// The distance is taken straight from the press, not summed along the path. The first two moves
// each end 9 px away although 12.7 px lie between them; (106, 108) is 6 and 8 px off, which makes
// exactly 10. That one move raises both begin and drag, and at the release up comes before end.
TEST_F(PointerSurface, APointerDragsOnlyOnceItHasMovedTheThresholdFromWhereItWentDown) {
    AddModule();
    SurfaceLog log(*_surface);
    Down({100, 100});
    Move({109, 100});
    Move({100, 109});
    Move({106, 108});  // exactly 10 px from the press: drags
    Move({120, 108});
    Up({120, 108});
    Frame();
    EXPECT_EQ(log.heard, (Heard{{"down", {100, 100}},
                                {"begin", {106, 108}},
                                {"drag", {106, 108}},
                                {"drag", {120, 108}},
                                {"up", {120, 108}},
                                {"end", {120, 108}}}));
}

TEST_F(PointerSurface, AReleaseWithoutADragEndsNoDrag) {
    AddModule();
    SurfaceLog log(*_surface);
    Down({100, 100});
    Move({105, 100});
    Up({105, 100});
    Frame();
    EXPECT_EQ(log.heard, (Heard{{"down", {100, 100}}, {"up", {105, 100}}}));
}

TEST_F(PointerSurface, ASecondFingerIsIgnoredUntilTheFirstIsLifted) {
    AddModule();
    SurfaceLog log(*_surface);
    Down({100, 100}, 1);
    Down({800, 800}, 2);
    // These 50 px would start a drag if the second finger were followed.
    Move({850, 800}, 2);
    Up({800, 800}, 2);
    Up({100, 100}, 1);
    // The same finger is accepted now, because the first one's release freed the surface.
    Down({600, 600}, 2);
    Frame();
    EXPECT_EQ(log.heard, (Heard{{"down", {100, 100}}, {"up", {100, 100}}, {"down", {600, 600}}}));
}

TEST_F(PointerSurface, OnlyTheLeftMouseButtonPresses) {
    AddModule();
    SurfaceLog log(*_surface);
    Mouse(eng::PointerPhase::Down, {300, 300}, 3);
    Mouse(eng::PointerPhase::Up, {300, 300}, 3);
    Mouse(eng::PointerPhase::Down, {400, 400}, 1);
    Mouse(eng::PointerPhase::Down, {400, 400}, 3);  // a right click while the left is held
    // Releasing the right button must not end the left button's press, or the move below could not
    // start a drag.
    Mouse(eng::PointerPhase::Up, {400, 400}, 3);
    Mouse(eng::PointerPhase::Move, {450, 400}, 1);
    Mouse(eng::PointerPhase::Up, {450, 400}, 1);
    Frame();
    EXPECT_EQ(log.heard, (Heard{{"down", {400, 400}},
                                {"begin", {450, 400}},
                                {"drag", {450, 400}},
                                {"up", {450, 400}},
                                {"end", {450, 400}}}));
}

TEST_F(PointerSurface, APressOutsideTheSurfacesRectangleIsNotItsPointer) {
    AddModule({}, {kWidth, kHeight}, [](eng::SceneObject& object, input_test::MInput&) {
        // The lower half of the screen only.
        auto* rect = object.GetComponent<eng::RectTransform>();
        // On a screen 1920 px high the rectangle now ends at 960, so the press at 1500 misses it
        // and the one at 900 hits. The missed press gets no up either.
        rect->SetAnchorMax({1, 0.5f});
    });
    SurfaceLog log(*_surface);
    Down({500, 1500});
    Up({500, 1500});
    Down({500, 900});
    Frame();
    EXPECT_EQ(log.heard, (Heard{{"down", {500, 900}}}));
}

TEST_F(PointerSurface, LosingTheFocusMidDragEndsTheGestureWhereThePointerLastWas) {
    AddModule();
    Recorder heard(*Contract());
    Press({100, 100});
    DragTo({300, 100});
    // No release is queued, so the loss of focus alone has to end both the hold and the drag.
    queue.Push(eng::FocusEvent{false});
    Frame();
    EXPECT_FALSE(Contract()->IsPressed.Value());
    EXPECT_FALSE(Contract()->StaticJoystickInputActive.Value());
    EXPECT_FALSE(Contract()->DynamicJoystickInputActive.Value());
    // Take also empties the recorder, so the second check below sees only what the late release
    // adds.
    const auto ends = heard.Take({"OnHoldReleased", "OnDragEnd"});
    EXPECT_EQ(ends, (Names{"OnHoldReleased", "OnDragEnd"}));
    // The finger's real release, if it ever comes, is not a second one.
    Up({300, 100});
    Frame();
    EXPECT_TRUE(heard.Take({"OnHoldReleased", "OnDragEnd"}).empty());
}

TEST_F(PointerSurface, AResizeChangesTheScreenTheGesturesAreMeasuredOn) {
    AddModule();
    Recorder heard(*Contract());
    // Queued ahead of the press, so the new size already applies when the tap is placed: the
    // middle moves from 540 to 960, and 700 changes sides.
    queue.Push(eng::ResizeEvent{1920, 1080});
    _screen = {1920, 1080};  // the scripted positions turn over on the new height too
    Down({700, 500});        // right of the middle on the old width, left of it on the new
    Frame();
    EXPECT_EQ(_surface->ScreenSize(), glm::ivec2(1920, 1080));
    EXPECT_EQ(heard.Take({"OnLeftTap", "OnRightTap"}), (Names{"OnLeftTap"}));
}

TEST_F(PointerSurface, WithoutAKnownScreenNoPointerArrivesAndThatIsSaidOnce) {
    dwtest::LogCapture log;
    // A screen of 0 by 0 counts as not known.
    AddModule({}, {0, 0});
    SurfaceLog surfaceLog(*_surface);
    Down({10, 10});
    Up({10, 10});
    Down({10, 10});
    Frame();
    EXPECT_TRUE(surfaceLog.heard.empty());
    const auto errors = log.OfType(eng::LogType::Error);
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        // Three pointer events were dropped, yet only one error is written.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("call SetScreenSize"), std::string::npos) << errors[0].condition;
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(PointerSurface, ANegativeDragThresholdIsRefused) {
    AddModule();
    EXPECT_THROW(_surface->SetDragThreshold(-1), std::invalid_argument);
    // Zero is the lowest threshold accepted.
    _surface->SetDragThreshold(0);
    EXPECT_EQ(_surface->DragThreshold(), 0);
}

}  // namespace
