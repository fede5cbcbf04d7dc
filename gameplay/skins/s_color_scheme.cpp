#include "gameplay/skins/s_color_scheme.h"

#include "core/app.h"

namespace Nimbrel::HyperCasualTemplate {

eng::async::Task<> SColorScheme::OnSystemEnable() { _game = co_await App::Common().ResolveAsync<CGame>(); }

void SColorScheme::OnInfoRegistered(ColorSchemeInfo& info) {
    // Infos arrive only once the enable routine has completed, so CGame is known here.
    info.SetColorScheme(_game->CurrentColorScheme.Value().id);
}

}  // namespace Nimbrel::HyperCasualTemplate
