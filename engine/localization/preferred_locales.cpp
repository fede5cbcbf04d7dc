#include "engine/localization/preferred_locales.h"

#include <SDL.h>

namespace eng {

std::vector<PreferredLocale> SystemPreferredLocales() {
    std::vector<PreferredLocale> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return out;
    // The list ends with an entry whose language is null; the whole array is one allocation.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        out.push_back({l->language, l->country != nullptr ? l->country : ""});
    }
    SDL_free(locales);
    return out;
}

LocaleSource FixedLocales(std::vector<PreferredLocale> locales) {
    return [locales = std::move(locales)] { return locales; };
}

}  // namespace eng
