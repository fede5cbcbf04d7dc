// BackButtonListener: the back key going down becomes one event, unless processing is off.
#include "gui/back_button_listener.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform/input_queue.h"
#include "engine/rx/disposable.h"
#include "engine/scene_object.h"

namespace {

using Nimbrel::Gui::BackButtonListener;

class BackButtonListenerTest : public ::testing::Test {
protected:
    BackButtonListenerTest() {
        engine.SetInputHook([this] { input.Dispatch(); });
        subscription = listener.OnBackButton().Subscribe([this](const eng::rx::Unit&) { ++presses; });
    }
    ~BackButtonListenerTest() override { subscription.Dispose(); }

    // Queues key events for the next frame and runs it.
    void Frame(std::initializer_list<eng::KeyEvent> keys) {
        for (const auto& key : keys) input.Push(key);
        engine.Frame(1.0 / 60);
    }

    eng::Engine engine;
    eng::InputQueue input;
    BackButtonListener& listener = eng::SceneObject::Create("BackButtonListener").AddComponent<BackButtonListener>();
    int presses = 0;
    eng::rx::Disposable subscription;
};

TEST_F(BackButtonListenerTest, TheKeyGoingDownIsOnePressHoldingAndReleasingItAreNone) {
    const eng::KeyEvent down{eng::Key::Escape, true, false};
    const eng::KeyEvent repeat{eng::Key::Escape, true, true};
    const eng::KeyEvent up{eng::Key::Escape, false, false};
    Frame({down});
    EXPECT_EQ(presses, 1);
    Frame({repeat});
    Frame({});
    Frame({up});
    EXPECT_EQ(presses, 1);
    Frame({down, up});  // a quick tap within one frame still counts
    EXPECT_EQ(presses, 2);
    Frame({{eng::Key::Backspace, true, false}});
    EXPECT_EQ(presses, 2);
}

TEST_F(BackButtonListenerTest, WhileProcessingIsDisabledThePressRaisesNothing) {
    listener.SetDisableProcessing(true);
    Frame({{eng::Key::Escape, true, false}, {eng::Key::Escape, false, false}});
    EXPECT_EQ(presses, 0);
    listener.SetDisableProcessing(false);
    Frame({});
    EXPECT_EQ(presses, 0);  // the earlier press is not replayed
    Frame({{eng::Key::Escape, true, false}});
    EXPECT_EQ(presses, 1);
}

TEST_F(BackButtonListenerTest, ASubscriptionOutlivingTheListenerStaysSilent) {
    engine.Destroy(listener.GameObject());
    Frame({});  // gone at the end of this frame
    Frame({{eng::Key::Escape, true, false}});
    EXPECT_EQ(presses, 0);
}

}  // namespace
