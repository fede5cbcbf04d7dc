#pragma once
// The platform's back key (Escape; a phone's back button arrives as Escape) as an event.
// API (Nimbrel::Gui::BackButtonListener): OnBackButton() -> observable, DisableProcessing(),
//   SetDisableProcessing(bool)
// Each frame (Update): unless processing is disabled, when the back key went down in this
// frame (auto-repeats not counted), OnBackButton is raised once.
#include "engine/component.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/event_stream.h"

namespace Nimbrel::Gui {

// Reads the running driver's input queue; without one there is no key to hear. Main thread only.
class BackButtonListener : public eng::Behaviour {
public:
    // Subscribe to hear the key; dispose the subscription to stop. Safe to hold past the listener.
    eng::rx::Observable<eng::rx::Unit> OnBackButton() const { return _onBackButton.AsObservable(); }
    bool DisableProcessing() const { return _disableProcessing; }
    void SetDisableProcessing(bool disable) { _disableProcessing = disable; }

    void CopyFrom(const BackButtonListener& other) { _disableProcessing = other._disableProcessing; }

protected:
    void Update() override;

private:
    eng::ui::EventStream<eng::rx::Unit> _onBackButton;
    bool _disableProcessing = false;
};

}  // namespace Nimbrel::Gui
