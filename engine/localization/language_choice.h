#pragma once
// Which of the table's languages to show, given the user's preferred locales.
#include <span>
#include <string>

#include "engine/localization/preferred_locales.h"

namespace eng {

// The first preferred locale that the table can serve decides, in this order of closeness:
// the table has its exact code ("pt-BR" for pt/BR); the table has its bare language ("pt");
// the table has another variant of its language (the first "pt-…" column). Locales that
// are no language code ("C", "POSIX", empty) are skipped. When no locale matches: English
// when the table has it, else the first language, else "". `available` holds canonical
// codes (CanonicalLanguageCode) in column order.
std::string ChooseLanguage(std::span<const std::string> available, std::span<const PreferredLocale> preferred);

}  // namespace eng
