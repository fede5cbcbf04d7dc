#pragma once
// A headless driver with the UI drawn over a flat background, and small builders for
// screens: canvases and boxes placed by their screen rectangle, pointers by position.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace dwtest {

inline constexpr eng::render::Color kBackground{10, 20, 30, 255};

// Puts `rect` at screen pixels (x, y) from the top-left, w × h, in a parent whose
// rectangle starts at the screen's top-left at one pixel a unit.
inline void PlaceTopLeft(eng::RectTransform& rect, float x, float y, float w, float h) {
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({w, h});
}

class UiFixture : public ::testing::Test {
protected:
    static eng::HeadlessConfig Screen(int width, int height) {
        eng::HeadlessConfig config;
        config.width = width;
        config.height = height;
        return config;
    }

    explicit UiFixture(eng::HeadlessConfig config = Screen(200, 300)) : driver(config), ui(driver) {
        driver.Overlay().SetVisible(false);
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            r.Clear(kBackground);
            ui.Draw(r);
        });
    }

    // A root canvas at one pixel a unit (or a nested one under `parent`).
    eng::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0, eng::SceneObject* parent = nullptr,
                                 bool overrideSorting = false) {
        auto& object = eng::SceneObject::Create(name, parent);
        auto& canvas = object.AddComponent<eng::ui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        canvas.SetOverrideSorting(overrideSorting);
        if (parent != nullptr) {
            auto& rect = object.AddComponent<eng::RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetSizeDelta({0, 0});
        }
        return object;
    }

    // An object under `parent` whose rectangle is (x, y, w, h) in screen pixels, given
    // a parent that spans the screen at one pixel a unit.
    eng::SceneObject& MakeBox(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& object = eng::SceneObject::Create(name, &parent);
        PlaceTopLeft(object.AddComponent<eng::RectTransform>(), x, y, w, h);
        return object;
    }

    // A box with a plain image of `color`.
    eng::ui::Image& MakeImage(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h,
                              eng::render::Color color) {
        auto& image = MakeBox(parent, name, x, y, w, h).AddComponent<eng::ui::Image>();
        image.SetColor(color);
        return image;
    }

    // Queues a pointer event for the next frame.
    void Pointer(eng::PointerPhase phase, float x, float y, eng::PointerSource source = eng::PointerSource::Touch,
                 std::int64_t id = 1, int button = 1) {
        eng::PointerEvent e;
        e.source = source;
        e.phase = phase;
        e.pointerId = source == eng::PointerSource::Mouse ? 0 : id;
        e.button = phase == eng::PointerPhase::Move || source == eng::PointerSource::Touch ? 0 : button;
        e.pressed = phase != eng::PointerPhase::Up;
        e.position = {x, y};
        driver.Input().Push(e);
    }
    // A finger down and up at (x, y), in one frame.
    void Tap(float x, float y) {
        Pointer(eng::PointerPhase::Down, x, y);
        Pointer(eng::PointerPhase::Up, x, y);
        driver.Step();
    }
    // The colour of pixel (x, y) after a frame is drawn.
    eng::render::Color PixelAfterFrame(int x, int y) {
        driver.Step();
        return driver.LastFrame().At(x, y);
    }

    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui;
};

}  // namespace dwtest
