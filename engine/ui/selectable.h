#pragma once
// The base of controls the player presses: interactable flag, states and their tints.
#include <string>

#include "engine/render/color.h"
#include "engine/ui/color_block.h"
#include "engine/ui/graphic_ref.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

class Graphic;

// A control reacts only while it is interactable: its own flag set and every canvas
// group above allowing interaction. Its target graphic (by default the graphic on its
// own object) is tinted with the colour of its state.
class Selectable : public PointerHandler {
public:
    // Its own flag (true by default); see IsInteractable for whether it reacts.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    // How it shows its state, and the tints it shows it with.
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }

    // The graphic it tints: the one set, else the graphic on its own object; or null.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The graphic on the object at `path` below this one (see object_path.h); `writtenAt`
    // names the file and field for the message when there is none.
    void SetTargetGraphicPath(std::string path, std::string writtenAt = {});

    // Disabled when not interactable, Pressed while a pointer that went down on it is
    // over it, Highlighted while a pointer is over it, else Normal.
    SelectionState CurrentState() const;
    // The tint `graphic` (one this control drives) is drawn with now.
    virtual render::Color TintFor(const Graphic& graphic) const;

    // Keep the state; subclasses overriding them call these first.
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    // Claim the graphics it drives, at wake-up even while disabled so they show its state.
    void Awake() override { ClaimGraphics(); }
    void OnEnable() override { ClaimGraphics(); }
    // Ends a press or hover in progress: it must not come back pressed.
    void OnDisable() override;
    // Makes every graphic it drives driven by it; subclasses with more call the base.
    virtual void ClaimGraphics() { Claim(TargetGraphic()); }
    // Makes `graphic` (may be null) driven by this control.
    void Claim(Graphic* graphic);
    // Lets go of `graphic` when this control drives it.
    void Release(Graphic* graphic);
    // Lets go of `before` and claims `after`, for a reference that was just repointed.
    // A path set before the control woke is claimed by Awake instead (pass null then:
    // the children it names may not exist yet).
    void HandOver(Graphic* before, Graphic* after);
    // Whether this control reacts to a press now: active, enabled and interactable.
    bool Reacts() const { return IsActiveAndEnabled() && IsInteractable(); }
    // The settings every control has, for the copiers of subclasses.
    void CopySelectableFrom(const Selectable& other);
    // The name messages use for this control ("Button").
    virtual const char* ControlName() const = 0;

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    GraphicRef _target;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace eng::ui
