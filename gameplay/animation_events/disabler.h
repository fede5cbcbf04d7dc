#pragma once
// Disabler: deactivates its own object `delay` seconds (game time) after each activation;
// a re-activation restarts the full delay.
#include "engine/async/routine.h"
#include "engine/component.h"

namespace Nimbrel::HyperCasualTemplate {

class Disabler : public eng::Behaviour {
public:
    float delay = 3;  // seconds

protected:
    void OnEnable() override;
    // Stops the pending deactivation.
    void OnDisable() override;

private:
    eng::async::Routine _routine;
};

}  // namespace Nimbrel::HyperCasualTemplate
