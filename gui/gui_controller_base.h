#pragma once
// The base of every screen, panel and dialog the GUI manager shows: the display mode it
// was shown with, its own canvas while it is a dialog, hiding, the back key, and the
// open and close hooks the manager drives. GuiController (gui_controller.h) is the one
// the game derives from; this base holds what the manager needs of any controller.
#include <functional>

#include "engine/rx/observable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_stream.h"
#include "gui/canvas_group_base.h"
#include "gui/display_mode.h"

namespace Nimbrel::Gui {

// Main thread only. Subclasses that override Awake, OnEnable, Start, OnDisable or
// OnDestroy call the base version first.
class GuiControllerBase : public Nimbrel::UI::UICanvasGroupBase {
public:
    // Where a hidden controller without a canvas of its own is moved: off every screen.
    static constexpr float kHiddenOffsetX = 5000;

    // Invoked when the open animation has finished. Starts as an empty action, so it can
    // always be invoked.
    Action OnOpen = [] {};
    // Invoked when the close animation has finished. The GUI manager puts its own
    // despawn step here at every animated close; set it for a close you start yourself.
    Action OnClose = [] {};

    // Template value: on close the instance is only deactivated, not returned to the pool.
    bool DontDestroyWhenClose() const { return _dontDestroyWhenClose; }
    void SetDontDestroyWhenClose(bool value) { _dontDestroyWhenClose = value; }
    // The mode given to the last Setup (Persistent before the first).
    DisplayMode GetDisplayMode() const { return _displayMode; }
    // The controller's own canvas: set by the first Setup as a dialog and kept from then on.
    eng::ui::Canvas* OwnCanvas() const { return _canvas.Get(); }
    // Set by Hide.
    bool IsHidden() const { return _isHidden; }
    // Every Hide, with the new state.
    eng::rx::Observable<bool> HiddenStateChanged() const { return _hiddenStateChanged.AsObservable(); }

    // Called by the GUI manager once per show, before the controller joins the stack:
    // records `displayMode` and, for a dialog mode, gives the controller its own canvas
    // (the one on its object, else a new one). Screens and panels keep a canvas they got
    // as a dialog earlier.
    virtual void Setup(DisplayMode displayMode);
    // Called by the GUI manager when it despawns the controller; nothing to do here.
    virtual void Dispose() {}
    // Starts the open animation; here there is none, so OnOpen runs at once.
    virtual void AnimateOpen() { OnOpen(); }
    // Starts the close animation; here there is none, so OnClose runs at once.
    virtual void AnimateClose() { OnClose(); }
    // Hides or shows the controller without closing it: its canvas is switched off, or,
    // without one, its rectangle is moved kHiddenOffsetX to the right (back to (0, 0) when
    // shown). Then OnHide, then HiddenStateChanged.
    virtual void Hide(bool hidden);
    // The back key reached this controller: true takes it (here: and does nothing).
    virtual bool OnAndroidBackButton() { return true; }
    // Shown in a dialog mode, so it draws in a canvas of its own.
    virtual bool InOwnCanvas() const { return IsDialog(_displayMode); }
    // Closes the controller through whoever showed it.
    virtual void Close() = 0;

    // Copies the template values (for copies of object trees).
    void CopyFrom(const GuiControllerBase& other);

protected:
    GuiControllerBase() = default;
    // Hook after a Hide has taken effect; empty here.
    virtual void OnHide(bool /*hidden*/) {}

    DisplayMode _displayMode = DisplayMode::Persistent;
    eng::WeakRef<eng::ui::Canvas> _canvas;

private:
    bool _dontDestroyWhenClose = false;
    bool _isHidden = false;
    eng::ui::EventStream<bool> _hiddenStateChanged;
};

}  // namespace Nimbrel::Gui
