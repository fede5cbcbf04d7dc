#include "engine/localization/csv_reader.h"

#include "engine/content/content_error.h"

namespace eng {
namespace {

[[noreturn]] void Fail(const std::string& file, int line, std::string problem) {
    throw ContentError(file, "line " + std::to_string(line), std::move(problem));
}

// The length of the UTF-8 sequence at `i`, or 0 when it is not a well-formed one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t length = 0;
    unsigned char min = 0x80, max = 0xBF;  // allowed range of the second byte
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) min = 0xA0;
        if (b == 0xED) max = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) min = 0x90;
        if (b == 0xF4) max = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < min || byte(i + 1) > max) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// A control byte has no place in a text (a tab has); NUL and the like are the mark of a
// binary file or a broken export, and would cut the text short where C strings carry it.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

std::string ByteName(unsigned char c) {
    static const char* const digits = "0123456789ABCDEF";
    std::string hex = "0x";
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
    return c == 0 ? "NUL (" + hex + ")" : hex;
}

// Lines end at CRLF, LF or a lone CR, as records do.
void CheckBytes(std::string_view text, const std::string& file) {
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) Fail(file, line, "the text is not UTF-8; save the table as UTF-8");
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsControl(c)) {
            Fail(file, line, "the control byte " + ByteName(c) + " is in a field; a table holds only text, remove it");
        }
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
        i += length;
    }
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text, const std::string& file) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    CheckBytes(text, file);

    std::vector<CsvRecord> records;
    std::size_t i = 0;
    int line = 1;
    const std::size_t n = text.size();
    while (i < n) {
        CsvRecord record{line, {}};
        bool anyQuoted = false;
        while (true) {
            std::string field;
            if (text[i] == '"') {
                anyQuoted = true;
                const int openedOn = line;
                ++i;
                while (true) {
                    if (i >= n) {
                        Fail(file, openedOn,
                             "a quoted field opened on this line is never closed; add the missing \" (write \"\" for a "
                             "quote inside the text)");
                    }
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
                        ++i;
                        continue;
                    }
                    // A lone CR stays in the text but, as outside quotes, ends a line.
                    if (c == '\n' || c == '\r') ++line;
                    field += c;
                    ++i;
                }
                if (i < n && text[i] != ',' && !IsLineEnd(text[i])) {
                    Fail(file, line,
                         "text after the closing quote of field " + std::to_string(record.fields.size() + 1) +
                             "; a quote inside a quoted text is written twice (\"\")");
                }
            } else {
                while (i < n && text[i] != ',' && !IsLineEnd(text[i])) {
                    if (text[i] == '"') {
                        Fail(file, line,
                             "a quote inside field " + std::to_string(record.fields.size() + 1) +
                                 ", which does not start with one; put the whole field in quotes and write the quote "
                                 "twice (\"\")");
                    }
                    field += text[i++];
                }
            }
            record.fields.push_back(std::move(field));
            if (i < n && text[i] == ',') {
                ++i;
                // A comma at the very end still opens one more, empty field.
                if (i >= n) record.fields.emplace_back();
                if (i < n) continue;
            }
            break;
        }
        if (i < n) {
            // The record's line end: CRLF, LF or a lone CR.
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++i;
            ++line;
        }
        const bool emptyLine = !anyQuoted && record.fields.size() == 1 && record.fields.front().empty();
        if (!emptyLine) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace eng
