// A physical tap reaches a button once, though SDL reports a finger both as a touch
// and as a mouse it makes up (and the mouse as a touch it makes up).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

// SDL gives finger positions as fractions of the window, 0…1, not pixels. The finger id is the
// same in each event so that a release pairs with its press; `touch` is what tells a real finger
// from one made up from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = 3;
    e.tfinger.touchId = touch;
    return e;
}
// Positions are in pixels here. `which` is SDL_TOUCH_MOUSEID when SDL made the click up from a
// finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

class TapOnceTest : public dwtest::UiFixture {
protected:
    TapOnceTest() {
        auto& canvas = MakeCanvas("Canvas");
        auto& image = MakeImage(canvas, "Button", 50, 100, 100, 100, {255, 255, 255, 255});
        clicks = image.GameObject().AddComponent<eng::ui::Button>().OnClick().Subscribe([this](const eng::rx::Unit&) {
            ++count;
        });
    }
    // The callback writes to `count` through `this`, so the subscription is ended before the
    // members and the base fixture are destroyed.
    ~TapOnceTest() override { clicks.Dispose(); }

    int count = 0;
    eng::rx::Disposable clicks;
};

TEST_F(TapOnceTest, EachPhysicalTapClicksOnceWhateverSdlAlsoMakesUpFromIt) {
    // The button spans x 50…150, y 100…200 of the 200 × 300 screen; (0.5, 0.5) is (100, 150).
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    const std::vector<Case> cases = {
        {"a finger, with the mouse SDL makes up from it",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Mouse(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), Mouse(SDL_MOUSEBUTTONUP, 100, 150, SDL_TOUCH_MOUSEID)}},
        {"the made-up mouse arriving first",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
          Mouse(SDL_MOUSEBUTTONUP, 100, 150, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)}},
        {"a mouse click, with the touch SDL makes up from it",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 150, 0), Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Mouse(SDL_MOUSEBUTTONUP, 100, 150, 0), Finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
        {"a finger alone", {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)}},
    };
    for (const auto& c : cases) {
        // The cases share one fixture and one button, so the count starts again for each.
        count = 0;
        // Copied because SDL_PushEvent takes a pointer to a non-const event. It returns 1 when the
        // event was queued, 0 when it was filtered out and a negative number on an error.
        for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // The whole case is handled in one frame, press and release together. Taking both the real
        // and the made-up pair as taps would count 2, and dropping both would count 0.
        driver.Step();
        EXPECT_EQ(count, 1) << c.name;
    }
}

}  // namespace
