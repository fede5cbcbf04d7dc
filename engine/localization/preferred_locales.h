#pragma once
// Where the user's preferred locales come from: the system, or a list a test or tool gives.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One preferred locale as the system reports it: a language ("ru") and, when known, a
// country ("RU"); either may be written in any case.
struct PreferredLocale {
    std::string language;
    std::string country;

    bool operator==(const PreferredLocale&) const = default;
};

// Returns the preferred locales, most preferred first. Asked on every table load, so a
// language the user switched to meanwhile is picked up by the next load.
using LocaleSource = std::function<std::vector<PreferredLocale>()>;

// The system's preferred locales (SDL_GetPreferredLocales; on desktop Linux read from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG). Empty when the system names none or SDL cannot
// tell; never throws. Works without SDL_Init.
std::vector<PreferredLocale> SystemPreferredLocales();

// A source that always answers `locales` (tests, tools, a platform layer that knows better).
LocaleSource FixedLocales(std::vector<PreferredLocale> locales);

}  // namespace eng
