/*
 * Holds one loaded table and the code of the language shown, and answers term lookups from them.
 * Load and the forcing methods decide the language, and subscribers hear of it only after the new
 * state is in place, so they can translate at once. Once a table is loaded, the current code names
 * one of its columns, and the lookups rely on that.
 */
#include "engine/localization/localization.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/exceptions.h"
#include "engine/localization/language_choice.h"
#include "engine/localization/language_code.h"
#include "engine/log.h"

namespace eng {
namespace {

std::string JoinedCodes(const std::vector<std::string>& codes) {
    std::string text;
    for (const auto& code : codes) text += (text.empty() ? "" : ", ") + code;
    return text;
}

}  // namespace

// The check reads the member because the parameter has already been moved from.
Localization::Localization(LocaleSource locales) : _locales(std::move(locales)) {
    if (!_locales) throw ArgumentNullException("locales");
}

std::filesystem::path Localization::DefaultTablePath() { return Content::Path(kDefaultTable); }

void Localization::Load(const std::filesystem::path& file) {
    TermTable table = TermTable::Read(file);
    // Everything that can fail happens before the new table is taken, so a failed load
    // leaves the service as it was.
    const bool keepForced = _forced && table.HasLanguage(*_forced);
    // A forced language that survives the reload skips the locale source altogether.
    std::string code = keepForced ? *_forced : ChooseLanguage(table.Languages(), _locales());
    if (_forced && !keepForced) {
        Log::Warning("Localization: the forced language \"" + *_forced + "\" is not in " + table.File() +
                     " (it has " + JoinedCodes(table.Languages()) + "); using the system's language");
        // Dropping the forced code here means a later table that has the language again will not
        // bring it back.
        _forced.reset();
    }
    _table = std::move(table);
    _loaded = true;
    _current = std::move(code);
    // Warnings given for the old table no longer count, so a term still lacking a text is reported
    // again.
    _warned.clear();
    // A new table is news even in the same language: its texts may differ.
    _changed.OnNext(_current);
}

std::string Localization::Translate(std::string_view term) const {
    if (!_loaded) {
        Warn(term, "Localization: no table is loaded, showing the term name \"" + std::string(term) +
                       "\"; call Localization::Load at start-up");
        return std::string(term);
    }
    const auto row = _table.TermIndex(term);
    if (!row) {
        Warn(term, "Localization: term \"" + std::string(term) + "\" is not in " + _table.File() +
                       "; showing its name (add a row for it)");
        return std::string(term);
    }
    // Dereferenced unchecked: the code comes from ChooseLanguage over this table's columns, or
    // from ForceLanguage after its HasLanguage check.
    const std::size_t current = *_table.LanguageIndex(_current);
    if (const std::string& text = _table.Text(*row, current); !text.empty()) return text;
    // TermTable::Parse rejects a table without this column, so the index exists. When English is
    // already current, the same empty cell is read twice and the term name is returned.
    const std::size_t english = *_table.LanguageIndex(kFallbackLanguage);
    const std::string where = _table.File() + " line " + std::to_string(_table.Line(*row));
    if (const std::string& text = _table.Text(*row, english); !text.empty()) {
        Warn(term, "Localization: term \"" + std::string(term) + "\" has no \"" + _current + "\" text (" + where +
                       "); showing the English one");
        return text;
    }
    Warn(term, "Localization: term \"" + std::string(term) + "\" has no \"" + _current + "\" or English text (" +
                   where + "); showing its name");
    return std::string(term);
}

void Localization::ForceLanguage(std::string_view code) {
    if (!_loaded) {
        throw InvalidOperationException("Localization::ForceLanguage(\"" + std::string(code) +
                                        "\"): no table is loaded; Load the table first");
    }
    // Validation comes before any change, so a rejected code leaves both the forced and the
    // current language alone. TryForceLanguage relies on this when it reports that the language
    // stays.
    const auto canonical = CanonicalLanguageCode(code);
    if (!canonical || !_table.HasLanguage(*canonical)) {
        throw std::invalid_argument("Localization::ForceLanguage: no language \"" + std::string(code) + "\" in " +
                                    _table.File() + "; use one of " + JoinedCodes(_table.Languages()) +
                                    " or add a column for it");
    }
    // Set separately because SetLanguage returns early when the code is already current: forcing
    // the language on screen still pins it for later loads, without a notification.
    _forced = *canonical;
    SetLanguage(*canonical);
}

bool Localization::TryForceLanguage(std::string_view code, std::string_view origin) {
    try {
        ForceLanguage(code);
        return true;
    } catch (const std::invalid_argument&) {
        Log::Warning("Localization: " + std::string(origin) + " asks for language \"" + std::string(code) +
                     "\", which " + _table.File() + " does not have (it has " + JoinedCodes(_table.Languages()) +
                     "); staying with \"" + _current + "\"");
        return false;
    }
}

bool Localization::ForceLanguageFromEnvironment() {
    const char* value = std::getenv(kLanguageVariable);
    // An empty variable counts as unset, so it causes no warning.
    if (value == nullptr || *value == '\0') return false;
    return TryForceLanguage(value, kLanguageVariable);
}

void Localization::UseSystemLanguage() {
    _forced.reset();
    // Before a table is loaded there is nothing to choose from; Load will make the choice.
    if (_loaded) SetLanguage(ChooseLanguage(_table.Languages(), _locales()));
}

void Localization::SetLanguage(std::string code) {
    if (code == _current) return;
    // The new code is stored and the warnings cleared before subscribers run, so a Translate call
    // from a subscriber uses the new language and can warn afresh.
    _current = std::move(code);
    _warned.clear();
    _changed.OnNext(_current);
}

void Localization::Warn(std::string_view term, const std::string& message) const {
    // emplace reports false when the term is already in the set. The term alone is the key,
    // whatever the reason for the warning.
    if (!_warned.emplace(term).second) return;
    Log::Warning(message);
}

}  // namespace eng
