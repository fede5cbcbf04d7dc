#include "gui/gui_controller_base.h"

#include <glm/vec2.hpp>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Nimbrel::Gui {

void GuiControllerBase::Setup(DisplayMode displayMode) {
    _displayMode = displayMode;
    if (!InOwnCanvas()) return;  // screens and panels keep whatever canvas they had
    eng::ui::Canvas* canvas = GetComponent<eng::ui::Canvas>();
    // Our renderer has no per-canvas shader channels and routes pointers to every enabled
    // canvas, so a plain canvas is all a dialog needs.
    if (canvas == nullptr) canvas = &GameObject().AddComponent<eng::ui::Canvas>();
    _canvas = canvas;
}

void GuiControllerBase::Hide(bool hidden) {
    _isHidden = hidden;
    if (eng::ui::Canvas* canvas = _canvas.Get()) {
        canvas->SetEnabled(!hidden);
    } else if (eng::RectTransform* rect = ThisRectTransform()) {
        rect->SetAnchoredPosition(hidden ? glm::vec2(kHiddenOffsetX, 0) : glm::vec2(0));
    }
    OnHide(hidden);
    _hiddenStateChanged.Emit(hidden);
}

void GuiControllerBase::CopyFrom(const GuiControllerBase& other) {
    UICanvasGroupBase::CopyFrom(other);
    _dontDestroyWhenClose = other._dontDestroyWhenClose;
}

}  // namespace Nimbrel::Gui
