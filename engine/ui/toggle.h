#pragma once
// An on/off switch: a click flips it, a checkmark graphic shows while it is on.
#include <string>

#include "engine/ui/event_stream.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

// Flips on a click while active, enabled and interactable (see Selectable).
class Toggle : public Selectable {
public:
    // On by default.
    bool IsOn() const { return _isOn.Value(); }
    // Tells the value stream when the state changes, whoever changes it.
    void SetIsOn(bool on) { _isOn.Set(on); }
    // The state at the moment of subscription, then every change.
    rx::Observable<bool> OnValueChanged() const { return _isOn.AsObservable(); }

    // The graphic shown only while on (none by default).
    Graphic* Checkmark() const;
    void SetCheckmark(Graphic* graphic);
    // The graphic at `path` below this object; `writtenAt` as for SetTargetGraphicPath.
    void SetCheckmarkPath(std::string path, std::string writtenAt = {});

    // The checkmark is invisible while off; as the target graphic it is tinted too.
    render::Color TintFor(const Graphic& graphic) const override;
    void OnPointerClick(const PointerEventData& e) override;

    // Takes the settings and state of `other` (for copies of objects); subscriptions stay with it.
    void CopyFrom(const Toggle& other);

protected:
    // The checkmark too.
    void ClaimGraphics() override;
    const char* ControlName() const override { return "Toggle"; }

private:
    StateStream<bool> _isOn{true};
    GraphicRef _checkmark;
};

}  // namespace eng::ui
