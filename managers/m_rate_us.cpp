#include "managers/m_rate_us.h"

#include "core/app.h"
#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/async/routine.h"
#include "engine/exceptions.h"
#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

MRateUs::MRateUs(ShowRateUsDialog showDialog) : _showDialog(std::move(showDialog)) {
    if (!_showDialog) throw eng::ArgumentNullException("showDialog");
}

bool MRateUs::IsDue(std::int32_t level, std::int32_t frequency) {
    // A frequency of 0 switches the prompt off; a negative one is never loaded.
    return level > 0 && frequency > 0 && level % frequency == 0;
}

void MRateUs::OnEnable() { lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MRateUs")); }

void MRateUs::OnDisable() { lifetimeDisposables.Clear(); }

eng::async::Task<> MRateUs::Enable() {
    contract = Corvane::Common::Extensions::ContractExtension::Get<CRateUs>(this);
    data = co_await App::Common().ResolveAsync<CData>();
    config = co_await App::Common().ResolveAsync<CConfig>();
    guiManager = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<Gui::CGUI>();
    lifetimeDisposables.Add(contract->RateUs.Subscribe([this](const eng::rx::Unit&) { Show(); }));
    lifetimeDisposables.Add(contract->RateUsCheck.Subscribe([this](const eng::rx::Unit&) { Check(); }));
    lifetimeDisposables.Add(App::Common().Register(contract));
}

void MRateUs::Show() {
    // A dialog that cannot be shown (its template missing) is reported; whoever asked
    // (the settings' button, the level's end) goes on.
    eng::LogIfThrows([&] { _showDialog(*guiManager); }, this, "MRateUs.RateUs");
}

void MRateUs::Check() {
    if (IsDue(data->CurrentLevelNumber.Value(), config->Core().rateUsFrequency)) Show();
}

}  // namespace Nimbrel::HyperCasualTemplate::Managers
