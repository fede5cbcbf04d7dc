#pragma once
// Something a canvas draws in its rectangle: the base of images and labels.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/render/geometry.h"

namespace eng::render {
class Renderer;
}

namespace eng::ui {

class LookRecord;
class Selectable;
class SpriteCache;

// Where and how strongly a graphic is drawn this frame, as the UI pass worked it out.
struct Placement {
    render::Rect rect;          // the object's rectangle in screen pixels
    glm::vec2 scale{1.0f};      // screen pixels per layout unit (canvas scale × local scales)
    float alpha = 1;            // the canvas groups' alpha
    // The masks' overlap the graphic shows inside (none: anywhere); the UI pass has set
    // it on the renderer, and a graphic that clips itself clips to its overlap with it.
    std::optional<render::Rect> clip = std::nullopt;
};

// Drawn only under an enabled canvas, while active and enabled, in hierarchy order
// (later siblings on top). A raycast target is what pointers hit; the nearest pointer
// handler at or above it receives the events.
class Graphic : public Behaviour {
public:
    // A plain image's colour, or the tint of a sprite's pixels or a label's text (alpha
    // included); white by default.
    render::Color GetColor() const { return _color; }
    void SetColor(render::Color color) { _color = color; }
    // Whether pointers hit it (default true); turn off for decoration over a control.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // The control that tints it (a button's pressed and disabled colours), or null.
    // Selectables set themselves here; a newer one replaces an older one.
    void SetDrivenBy(Selectable* control);
    Selectable* DrivenBy() const { return _drivenBy.Get(); }

    // Its colour × the tint of the control that drives it, with the alpha multiplied by
    // `alpha`. A disabled control still tints (a toggle's checkmark stays hidden while off).
    render::Color DrawColor(float alpha) const;

    // Draws it at `at`. Called by the UI pass only.
    virtual void Draw(render::Renderer& renderer, SpriteCache& sprites, const Placement& at) const = 0;

    // Writes down everything Draw depends on besides `at` and DrawColor (its sprite, fill,
    // text…), so that equal records draw the same pixels; true when it did. A graphic that
    // cannot say (the default) counts as changed on every frame.
    virtual bool RecordLook(LookRecord& out) const;

protected:
    Graphic() = default;
    explicit Graphic(render::Color color) : _color(color) {}
    // The settings every graphic has, for the copiers of subclasses.
    void CopyGraphicFrom(const Graphic& other);

private:
    render::Color _color = render::colors::White;
    bool _raycastTarget = true;
    WeakRef<Selectable> _drivenBy;
};

}  // namespace eng::ui
