#pragma once
// The localization table: term names in table order and their texts per language.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A checked, read-only table of terms (content/localization/README.md describes the file):
// the header row "Key,<code>,<code>…" names the languages, every further row is one term
// with one text per language. Texts are kept as written; an empty cell means "not
// translated" and is left to the caller's fallback. Cheap to move, not to copy.
class TermTable {
public:
    // An empty table: no languages, no terms.
    TermTable() = default;

    // Parses and checks `text`; `file` names the file in errors. Throws ContentError with the
    // field "line N" for every malformed case: broken quoting or UTF-8 (see ReadCsv), a
    // missing header, a header cell that is no language code, a language listed twice, no
    // English column, a row with the wrong number of fields, an empty key, a key with spaces
    // around it, and a key defined twice. Rows whose every cell is empty are skipped.
    static TermTable Parse(std::string_view text, const std::string& file);
    // Reads the file at `path` and parses it; errors name `path` as given. Throws
    // ContentError when the file is missing, a folder or cannot be read (ReadContentFile).
    static TermTable Read(const std::filesystem::path& path);

    // The file the table came from, as given to Parse or Read.
    const std::string& File() const { return _file; }
    // Canonical language codes (CanonicalLanguageCode) in column order.
    const std::vector<std::string>& Languages() const { return _languages; }
    // The column of `canonicalCode`, or nullopt.
    std::optional<std::size_t> LanguageIndex(std::string_view canonicalCode) const;
    bool HasLanguage(std::string_view canonicalCode) const { return LanguageIndex(canonicalCode).has_value(); }

    // Term names in table order.
    const std::vector<std::string>& TermNames() const { return _terms; }
    // The row of `term` (exact, case-sensitive), or nullopt.
    std::optional<std::size_t> TermIndex(std::string_view term) const;
    // The text of term `term` in language `language` (indices as above); empty when the
    // cell is. Throws std::out_of_range for an index past the end.
    const std::string& Text(std::size_t term, std::size_t language) const;
    // The 1-based line the term's row starts on, for messages.
    int Line(std::size_t term) const { return _lines.at(term); }

private:
    std::string _file;
    std::vector<std::string> _languages;
    std::vector<std::string> _terms;
    std::vector<int> _lines;
    std::vector<std::string> _texts;  // row-major: term × language
    std::map<std::string, std::size_t, std::less<>> _index;
};

}  // namespace eng
