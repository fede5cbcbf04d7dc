#pragma once
// The rate-us manager: decides when to invite the player to rate the game and shows the
// rate-us dialog.
#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Lifecycle of the enable routine, in order:
//   1. obtain CRateUs; 2. await CData, CConfig (App::Common()), CGUI (Modules::All());
//   3. subscribe RateUs → show, RateUsCheck → check; 4. register CRateUs in App::Common(),
//   the handle in the bag.
// OnDisable clears the bag: the commands reach nobody and CRateUs is unregistered.
// Nothing is stored: the invitation comes on its schedule whatever the player did.
class MRateUs : public eng::Behaviour {
public:
    // Shows the rate-us dialog in display mode DialogHideScreen. The managers do not see
    // the screens, so the app supplies this.
    using ShowRateUsDialog = std::function<void(Gui::CGUI& gui)>;

    // `showDialog` must not be empty (ArgumentNullException naming it).
    explicit MRateUs(ShowRateUsDialog showDialog);

    // Whether the check shows the dialog at level number `level` with `frequency`: a level
    // above 0 that is a multiple of a frequency above 0.
    static bool IsDue(std::int32_t level, std::int32_t frequency);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::async::Task<> Enable();
    void Show();
    void Check();

    ShowRateUsDialog _showDialog;
    std::shared_ptr<CRateUs> contract;
    std::shared_ptr<CData> data;
    std::shared_ptr<CConfig> config;
    std::shared_ptr<Gui::CGUI> guiManager;
    eng::rx::DisposableBag lifetimeDisposables;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
