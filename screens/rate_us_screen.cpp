#include "screens/rate_us_screen.h"

#include "core/app.h"
#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

eng::async::Task<> RateUsScreen::Init() {
    co_await GuiController::Init();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    if (auto* back = _backButton.Resolve(GameObject(), "RateUsScreen", "backButton")) {
        ButtonBindings().Add(back->OnClick().Subscribe([this](const eng::rx::Unit&) {
            _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
            Close();
        }));
    }
    if (auto* rate = _rateUsButton.Resolve(GameObject(), "RateUsScreen", "rateUsButton")) {
        ButtonBindings().Add(rate->OnClick().Subscribe([this](const eng::rx::Unit&) {
            _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
            OpenStorePageStandIn();
            Close();
        }));
    }
}

void RateUsScreen::OpenStorePageStandIn() {
    eng::Log::Error("RateUsScreen: this build has no store-page opener yet; the dialog closes without opening the page",
                    this);
}

void RateUsScreen::CopyFrom(const RateUsScreen& other) {
    GuiController::CopyFrom(other);
    _backButton.CopyFrom(other._backButton, other.GameObject());
    _rateUsButton.CopyFrom(other._rateUsButton, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
