#pragma once
// A screen of scripted pointer events for touch-input tests: an engine whose input step
// dispatches a fed input queue, and the module on a full-screen surface. Positions are
// given as the module sees them (origin bottom-left) and turned into the engine's
// top-left ones on the way in. Leaves the modules container and the contract list as it
// found them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/modules.h"
#include "engine/engine.h"
#include "engine/platform/input_queue.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "contracts/modules/input/c_input.h"
#include "modules/input/m_input.h"
#include "modules/input/queue_pointer_surface.h"

namespace input_test {

using Corvane::Common::Modules::Input::CInput;
using Corvane::Common::Modules::Input::MInput;
using Corvane::Common::Modules::Input::QueuePointerSurface;

constexpr double kFrame = 1.0 / 60;

class InputScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    InputScene() {
        engine.SetInputHook([this] { queue.Dispatch(); });
    }
    ~InputScene() override {
        Corvane::Common::Modules::Modules::All().Dispose();
        auto live = Corvane::Common::Contract<CInput>::Contracts();
        for (auto& c : live) c->Dispose();
    }

    // The module on a stretched full-screen rectangle of `screen` pixels; `configure` runs
    // before the object becomes active, so the module binds with it.
    MInput& AddModule(MInput::Settings settings = {}, glm::ivec2 screen = {kWidth, kHeight},
                      const std::function<void(eng::SceneObject&, MInput&)>& configure = {}) {
        _screen = screen;
        auto& object = eng::SceneObject::Create("Input");
        object.SetActive(false);
        auto& rect = object.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        auto& surface = object.AddComponent<QueuePointerSurface>();
        surface.SetScreenSize(screen);
        auto& module = object.AddComponent<MInput>(settings);
        module.SetInputSurface(&surface);
        module.SetInputRect(&rect);
        if (configure) configure(object, module);
        object.SetActive(true);
        _module = &module;
        _surface = &surface;
        return module;
    }
    // A fixed point for the static joystick: a rectangle whose pivot sits at `at`.
    eng::RectTransform& AddPresetAnchor(glm::vec2 at) {
        auto& rect = eng::SceneObject::Create("Preset anchor").AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition(at);
        return rect;
    }
    // The module with its static joystick anchored at `preset`.
    MInput& AddModuleWithPresetAnchor(eng::RectTransform& preset) {
        MInput::Settings settings;
        settings._usePresetAnchorPosition = true;
        return AddModule(settings, {kWidth, kHeight}, [&](eng::SceneObject&, MInput& m) { m.SetPresetAnchor(&preset); });
    }
    std::shared_ptr<CInput> Contract() const { return Corvane::Common::Modules::Modules::All().Resolve<CInput>(); }

    // Queue one finger's events; they are dispatched at the next Frame.
    void Down(glm::vec2 at, std::int64_t finger = 1) { Push(eng::PointerPhase::Down, at, finger); }
    void Move(glm::vec2 to, std::int64_t finger = 1) { Push(eng::PointerPhase::Move, to, finger); }
    void Up(glm::vec2 at, std::int64_t finger = 1) { Push(eng::PointerPhase::Up, at, finger); }
    // Runs one frame of `seconds` of game time.
    void Frame(double seconds = kFrame) { engine.Frame(seconds); }
    // Frames with nothing happening, for `seconds` in all.
    void Wait(double seconds) {
        for (double left = seconds; left > 1e-9; left -= kFrame) Frame(std::min(kFrame, left));
    }
    // A finger gesture, a frame per event: Press puts it down at `from`; DragTo moves it in
    // steps of `step` pixels, the last one landing exactly on `to`; Release lifts it there.
    void Press(glm::vec2 from) {
        Down(from);
        Frame();
        _at = from;
    }
    void DragTo(glm::vec2 to, float step = 20) {
        while (true) {
            const glm::vec2 left = to - _at;
            const float length = std::sqrt(left.x * left.x + left.y * left.y);
            if (length <= step) {
                _at = to;
            } else {
                _at += left / length * step;
            }
            Move(_at);
            Frame();
            if (_at == to) return;
        }
    }
    void Release() {
        Up(_at);
        Frame();
    }

    void Push(eng::PointerPhase phase, glm::vec2 at, std::int64_t finger) {
        eng::PointerEvent e;
        e.source = eng::PointerSource::Touch;
        e.phase = phase;
        e.pointerId = finger;
        e.pressed = phase != eng::PointerPhase::Up;
        e.position = {at.x, static_cast<float>(_screen.y) - at.y};
        const auto last = _lastEngine.find(finger);
        if (phase != eng::PointerPhase::Down && last != _lastEngine.end()) e.delta = e.position - last->second;
        _lastEngine[finger] = e.position;
        queue.Push(e);
    }

    eng::Engine engine;
    eng::InputQueue queue;
    MInput* _module = nullptr;
    QueuePointerSurface* _surface = nullptr;
    glm::ivec2 _screen{kWidth, kHeight};
    glm::vec2 _at{0};
    std::map<std::int64_t, glm::vec2> _lastEngine;
};

// Records what a contract's commands and property changes say, in order, as short names.
class Recorder {
public:
    explicit Recorder(CInput& c) {
        Command(c.OnTap, "OnTap");
        Command(c.OnLeftTap, "OnLeftTap");
        Command(c.OnRightTap, "OnRightTap");
        Command(c.OnTimedTap, "OnTimedTap");
        Command(c.OnTapWithPosition, "OnTapWithPosition");
        Command(c.OnSwipeUp, "OnSwipeUp");
        Command(c.OnSwipeDown, "OnSwipeDown");
        Command(c.OnSwipeLeft, "OnSwipeLeft");
        Command(c.OnSwipeRight, "OnSwipeRight");
        Command(c.OnHoldStarted, "OnHoldStarted");
        Command(c.OnHoldReleased, "OnHoldReleased");
        Command(c.OnDragBegin, "OnDragBegin");
        Command(c.OnDrag, "OnDrag");
        Command(c.OnDragEnd, "OnDragEnd");
        Change(c.IsPressed, "IsPressed");
        Change(c.CurrentPointerMovement, "CurrentPointerMovement");
        Change(c.StaticJoystickInputActive, "StaticJoystickInputActive");
        Change(c.StaticJoystickInputStartPoint, "StaticJoystickInputStartPoint");
        Change(c.CurrentStaticJoystickInput, "CurrentStaticJoystickInput");
        Change(c.DynamicJoystickInputActive, "DynamicJoystickInputActive");
        Change(c.DynamicJoystickInputStartPoint, "DynamicJoystickInputStartPoint");
        Change(c.CurrentDynamicJoystickInput, "CurrentDynamicJoystickInput");
    }
    ~Recorder() {
        for (auto& h : _handles) h.Dispose();
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
    // Only the names in `names`, in order, since the last call.
    std::vector<std::string> Take(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (auto& h : Take()) {
            if (std::find(names.begin(), names.end(), h) != names.end()) out.push_back(h);
        }
        return out;
    }

    std::vector<std::string> heard;

private:
    template <class C>
    void Command(C& command, std::string name) {
        _handles.push_back(command.Subscribe([this, name](const auto&) { heard.push_back(name); }));
    }
    template <class P>
    void Change(P& property, std::string name) {
        _handles.push_back(property.SubscribeChanges([this, name](const auto&) { heard.push_back(name); }));
    }
    std::vector<eng::rx::Disposable> _handles;
};

}  // namespace input_test
