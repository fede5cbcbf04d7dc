#pragma once
// The base of the GUI's two top-level canvases: finds its canvas, scaler and rectangle,
// survives scene loads, and scales a constant-pixel-size canvas to the screen width.
// API (Nimbrel::Gui::Canvases::CanvasBase):
//   CanvasObject(), CanvasScaler(), CanvasRectTransform(), CanvasRect(), virtual GetUiScaleMode()
//   static kReferenceWidth (1080), static ScreenWidthPixels()
// Lifecycle (tested):
//   Awake  takes canvas, scaler and rectangle from its own object; without a scaler it
//          logs "No CanvasScaler found" and stops there; otherwise its object is kept
//          across scene loads;
//   Start  (first update) a constant-pixel-size scaler gets factor screen width / 1080.
// Subclasses that override Awake or Start call the base version (see theirs for when).
#include <optional>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/geometry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Nimbrel::Gui::Canvases {

// The layout is authored for a screen 1080 pixels wide; narrower screens shrink it.
class CanvasBase : public eng::Behaviour {
public:
    static constexpr float kReferenceWidth = 1080;

    // Taken in Awake; null when the object has none.
    eng::ui::Canvas* CanvasObject() const { return _canvas.Get(); }
    eng::ui::CanvasScaler* CanvasScaler() const { return _canvasScaler.Get(); }
    eng::RectTransform* CanvasRectTransform() const { return _canvasTransform.Get(); }
    // The canvas's rectangle on the current screen, or none without a rectangle or a screen.
    std::optional<eng::render::Rect> CanvasRect() const;

    // The scale mode this canvas is meant for: constant pixel size.
    virtual eng::ui::ScaleMode GetUiScaleMode() const { return eng::ui::ScaleMode::ConstantPixelSize; }

    // The screen's width in pixels: the UI system's screen, else the running driver's
    // renderer; none when neither exists.
    static std::optional<int> ScreenWidthPixels();

protected:
    void Awake() override;
    void Start() override;
    // The scaler's reference resolution; (0, 0) after logging "No CanvasScaler found".
    glm::vec2 ScalerReferenceResolution() const;

    // The slot of the one live canvas of kind T: held weakly, so a destroyed canvas reads
    // as none instead of dangling.
    template <class T>
    static eng::WeakRef<T>& InstanceSlot() {
        static eng::WeakRef<T> slot;
        return slot;
    }
    template <class T>
    static T* LiveInstance() {
        T* canvas = InstanceSlot<T>().Get();
        return canvas != nullptr && !canvas->IsDestroying() ? canvas : nullptr;
    }

private:
    eng::WeakRef<eng::ui::CanvasScaler> _canvasScaler;
    eng::WeakRef<eng::RectTransform> _canvasTransform;
    eng::WeakRef<eng::ui::Canvas> _canvas;
};

}  // namespace Nimbrel::Gui::Canvases
