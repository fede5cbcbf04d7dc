/*
 * Runs a two-button dialog whose presses play a click and close it, one of them opening the store
 * page first. Init fetches the services, then binds the buttons; the store address is read at the
 * press, not at Init.
 */
#include "screens/rate_us_screen.h"

#include "core/app.h"
#include "engine/log.h"
#include "engine/platform/url_opener.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

eng::async::Task<> RateUsScreen::Init() {
    co_await GuiController::Init();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    // The store address is configuration, checked when it is loaded.
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    // Bound only after both awaits, so the handlers can use _sound and _config without a null
    // check. A button that does not resolve is left unbound and the other still works.
    if (auto* back = _backButton.Resolve(GameObject(), "RateUsScreen", "backButton")) {
        ButtonBindings().Add(back->OnClick().Subscribe([this](const eng::rx::Unit&) {
            _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
            Close();
        }));
    }
    if (auto* rate = _rateUsButton.Resolve(GameObject(), "RateUsScreen", "rateUsButton")) {
        ButtonBindings().Add(rate->OnClick().Subscribe([this](const eng::rx::Unit&) {
            _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
            // Returns normally even when there is no opener or no store configuration, so the
            // dialog closes in those cases too.
            OpenStorePage();
            Close();
        }));
    }
}

void RateUsScreen::OpenStorePage() {
    auto* opener = eng::UrlOpener::TryCurrent();
    if (opener == nullptr) {
        eng::Log::Error("RateUsScreen: no URL opener exists, so the store page was not opened; the game's services "
                            "make one at start-up (eng::UrlOpener)",
                        this);
        return;
    }
    const auto& store = _config->StoreConfig.Value();
    if (store == nullptr) {
        eng::Log::Error("RateUsScreen: CConfig has no store configuration (content/config/store.json), so the store "
                            "page was not opened",
                        this);
        return;
    }
    opener->Open(store->storePage);  // a refused or failed address is logged by the opener
}

// Copies only what the template set; _sound and _config stay empty in the copy until its own Init
// runs.
void RateUsScreen::CopyFrom(const RateUsScreen& other) {
    GuiController::CopyFrom(other);
    _backButton.CopyFrom(other._backButton, other.GameObject());
    _rateUsButton.CopyFrom(other._rateUsButton, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
