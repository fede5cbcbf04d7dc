/*
 * Builds a checked table from CSV text and answers lookups by index. The header is read first,
 * because its width fixes how many fields each row must have. Rows are then appended to parallel
 * containers in which one position means the same term: names, source lines and a flat list of
 * texts. Callers turn a term and a language into indices first, then fetch the text with both.
 */
#include "engine/localization/term_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/content/content_error.h"
#include "engine/content/content_file.h"
#include "engine/localization/csv_reader.h"
#include "engine/localization/language_code.h"

namespace eng {
namespace {

const std::string kKeyHeader = "Key";
const std::string kHeaderExample = "Key,en,ru";

// Being noreturn, it lets callers use the checked value straight after the call, without an else
// branch.
[[noreturn]] void Fail(const std::string& file, int line, std::string problem) {
    throw ContentError(file, "line " + std::to_string(line), std::move(problem));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Cells holding only spaces are not empty here, so such a row is still checked as a term.
bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

std::vector<std::string> ReadLanguages(const CsvRecord& header, const std::string& file) {
    if (header.fields.front() != kKeyHeader) {
        Fail(file, header.line,
             "missing header: the first row starts with " + Quoted(kKeyHeader) + " and names one language code per "
                 "column, e.g. " + kHeaderExample + " (found " + Quoted(header.fields.front()) + ")");
    }
    if (header.fields.size() < 2) {
        Fail(file, header.line,
             "the header names no language; add one column per language code after " + Quoted(kKeyHeader) +
                 ", e.g. " + kHeaderExample);
    }
    std::vector<std::string> languages;
    for (std::size_t column = 1; column < header.fields.size(); ++column) {
        const std::string& cell = header.fields[column];
        const auto code = CanonicalLanguageCode(cell);
        if (!code) {
            Fail(file, header.line,
                 "column " + std::to_string(column + 1) + ": " + Quoted(cell) +
                     " is not a language code; write codes such as en, ru or pt-BR");
        }
        // Compares canonical forms, so "pt_BR" and "pt-br" count as the same language.
        const auto previous = std::find(languages.begin(), languages.end(), *code);
        if (previous != languages.end()) {
            Fail(file, header.line,
                 "language " + Quoted(*code) + " is listed twice (columns " +
                     std::to_string(previous - languages.begin() + 2) + " and " + std::to_string(column + 1) +
                     "); each language has one column");
        }
        languages.push_back(*code);
    }
    // Localization::Translate dereferences the index of this column without a check, so the table
    // must not get through without it.
    if (std::find(languages.begin(), languages.end(), kFallbackLanguage) == languages.end()) {
        Fail(file, header.line,
             "no " + Quoted(kFallbackLanguage) +
                 " column; English is what every other language falls back to, so the table needs it");
    }
    return languages;
}

std::string DescribeHeader(const CsvRecord& header) {
    std::string text;
    for (const auto& cell : header.fields) text += (text.empty() ? "" : ", ") + cell;
    return text;
}

}  // namespace

// Everything goes into a local table, so an error part-way leaves the caller with no half-filled
// result.
TermTable TermTable::Parse(std::string_view text, const std::string& file) {
    const std::vector<CsvRecord> records = ReadCsv(text, file);
    if (records.empty()) {
        Fail(file, 1, "missing header: the file is empty; the first row is " + Quoted(kKeyHeader) +
                          " followed by one language code per column, e.g. " + kHeaderExample);
    }
    TermTable table;
    table._file = file;
    const CsvRecord& header = records.front();
    table._languages = ReadLanguages(header, file);

    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& row = records[r];
        if (row.fields.size() != header.fields.size()) {
            // A row of nothing but separators is a blank spreadsheet row, not a term.
            if (AllEmpty(row.fields)) continue;
            Fail(file, row.line,
                 std::to_string(row.fields.size()) + (row.fields.size() == 1 ? " field" : " fields") +
                     " where the header has " +
                     std::to_string(header.fields.size()) + " (" + DescribeHeader(header) +
                     "); a text with a comma or a line break must be in double quotes");
        }
        // Blank rows as wide as the header are skipped here, before the empty key would be
        // reported as an error.
        if (AllEmpty(row.fields)) continue;
        const std::string& key = row.fields.front();
        if (key.empty()) Fail(file, row.line, "empty key; every row starts with the name of its term");
        // front and back need a non-empty key, which the check above ensures. Spaces inside the
        // key are accepted.
        if (IsSpace(key.front()) || IsSpace(key.back())) {
            Fail(file, row.line, "key " + Quoted(key) + " has spaces around it; remove them, lookups are exact");
        }
        if (const auto existing = table._index.find(key); existing != table._index.end()) {
            Fail(file, row.line,
                 "key " + Quoted(key) + " is already defined on line " +
                     std::to_string(table._lines[existing->second]) + "; each term has one row");
        }
        // The size is taken before the push, so it is the position the new term is about to get.
        table._index.emplace(key, table._terms.size());
        table._terms.push_back(key);
        table._lines.push_back(row.line);
        // Skips the key and appends exactly one text per language, since the row is as wide as the
        // header. Text depends on this for its index arithmetic.
        table._texts.insert(table._texts.end(), std::next(row.fields.begin()), row.fields.end());
    }
    return table;
}

TermTable TermTable::Read(const std::filesystem::path& path) {
    // generic_string writes the path with forward slashes, so messages look the same on every
    // platform.
    return Parse(ReadContentFile(path, "a CSV table"), path.generic_string());
}

std::optional<std::size_t> TermTable::LanguageIndex(std::string_view canonicalCode) const {
    const auto it = std::find(_languages.begin(), _languages.end(), canonicalCode);
    if (it == _languages.end()) return std::nullopt;
    return static_cast<std::size_t>(it - _languages.begin());
}

std::optional<std::size_t> TermTable::TermIndex(std::string_view term) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    const auto it = _index.find(term);
    if (it == _index.end()) return std::nullopt;
    return it->second;
}

const std::string& TermTable::Text(std::size_t term, std::size_t language) const {
    // The language needs its own check: with two languages, term 0 and language 2 would otherwise
    // land on the first text of term 1.
    if (term >= _terms.size() || language >= _languages.size()) {
        throw std::out_of_range("TermTable::Text(" + std::to_string(term) + ", " + std::to_string(language) +
                                "): the table has " + std::to_string(_terms.size()) + " terms and " +
                                std::to_string(_languages.size()) + " languages");
    }
    // With the languages en and ru, term 3 in ru is at 3 * 2 + 1 = 7. The reference points into
    // the table, so it lasts only as long as the table keeps its texts.
    return _texts[term * _languages.size() + language];
}

}  // namespace eng
