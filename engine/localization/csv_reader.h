#pragma once
// Reading comma-separated tables (RFC 4180) the way spreadsheets export them.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One row of a table: its fields and the 1-based line it starts on.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits `text` into records. Fields are separated by commas and records by line ends
// (CRLF, LF or a lone CR). A field that starts with a double quote runs to the matching
// closing quote and may hold commas and line breaks; a doubled quote inside it stands for
// one quote. CRLF inside a quoted field becomes LF, so texts do not depend on who saved the
// file. A UTF-8 byte-order mark at the start is skipped; empty lines are skipped.
//
// `file` only names the file in errors. Throws ContentError with the field "line N" for:
// bytes that are not UTF-8, a control byte in a field (NUL and the rest of 0x00-0x1F
// but tab, CR and LF; and DEL), a quoted field that is never closed (N is where it
// opened), text after a closing quote, and a quote inside a field that does not start
// with one. Lines end at CRLF, LF or a lone CR, inside quoted fields too.
std::vector<CsvRecord> ReadCsv(std::string_view text, const std::string& file);

}  // namespace eng
