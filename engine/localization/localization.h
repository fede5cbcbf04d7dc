#pragma once
// The game's localization service: the term names of the table and their texts in the
// current language.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/preferred_locales.h"
#include "engine/localization/term_table.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace eng {

// Serves one table (content/localization/README.md). After Load, the current language is
// chosen from the preferred locales (ChooseLanguage: closest match, else English) unless a
// language is forced. Translate falls back from the current language to English and then to
// the term's own name, warning once per term in the engine log, so a missing text shows up
// on screen as its key instead of a blank. Main thread only.
class Localization {
public:
    // The shipped table, under the content root.
    static constexpr std::string_view kDefaultTable = "localization/terms.csv";
    // The environment variable ForceLanguageFromEnvironment reads ("ru", "en" …).
    static constexpr const char* kLanguageVariable = "DUELWISE_LANGUAGE";

    // `locales` is asked for the user's preferred locales on every Load and UseSystemLanguage;
    // the default asks the system.
    explicit Localization(LocaleSource locales = SystemPreferredLocales);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // kDefaultTable under the content root (needs Content's root to be set).
    static std::filesystem::path DefaultTablePath();

    // Reads and checks the table at `file`, then serves it: a forced language the new table
    // still has stays; otherwise the language is chosen from the preferred locales. Notifies
    // OnChanged. Throws ContentError naming the file and the line of the mistake; the table
    // served before (if any) then stays as it was.
    void Load(const std::filesystem::path& file);
    bool IsLoaded() const { return _loaded; }
    // The file of the served table; empty before the first Load.
    const std::string& File() const { return _table.File(); }

    // Every term name, in table order (the quiz groups its terms by this order).
    const std::vector<std::string>& TermNames() const { return _table.TermNames(); }
    // The text of `term` in the current language; the English text when that cell is empty;
    // the term name itself when the English cell is empty too, the term is not in the table,
    // or no table is loaded. Each fallback warns once per term until the language or the
    // table changes.
    std::string Translate(std::string_view term) const;

    // The table's language codes, in column order (canonical: "en", "ru", "pt-BR").
    const std::vector<std::string>& Languages() const { return _table.Languages(); }
    // The code of the language Translate uses; empty before the first Load.
    const std::string& CurrentLanguage() const { return _current; }
    // Whether ForceLanguage chose the current language rather than the preferred locales.
    bool IsLanguageForced() const { return _forced.has_value(); }

    // Uses `code` (any case, '-' or '_') whatever the system prefers, also across reloads of
    // tables that have it. Throws InvalidOperationException before the first Load ("Load the
    // table first") and std::invalid_argument, listing the table's languages, when the table
    // has no column for `code`.
    void ForceLanguage(std::string_view code);
    // The app's hook for a language override from outside (a command-line option, the
    // environment): like ForceLanguage, but an unknown or malformed code is a warning naming
    // `origin` and the table's languages, and the language stays as it was. Returns whether
    // the code was taken. Before the first Load it throws like ForceLanguage.
    bool TryForceLanguage(std::string_view code, std::string_view origin);
    // TryForceLanguage with the value of kLanguageVariable when it is set and not empty;
    // false when it is not set.
    bool ForceLanguageFromEnvironment();
    // Drops a forced language and chooses again from the preferred locales.
    void UseSystemLanguage();

    // Tells the current language code after every successful Load and every change of the
    // current language: texts shown on screen should be translated again. The service must
    // outlive subscribe calls.
    rx::Observable<std::string> OnChanged() { return _changed.AsObservable(); }

private:
    void SetLanguage(std::string code);
    void Warn(std::string_view term, const std::string& message) const;

    LocaleSource _locales;
    TermTable _table;
    bool _loaded = false;
    std::string _current;
    std::optional<std::string> _forced;
    // Terms already warned about; bookkeeping of the log, not state of the service.
    mutable std::set<std::string, std::less<>> _warned;
    rx::Subject<std::string> _changed;
};

}  // namespace eng
