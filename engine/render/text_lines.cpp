#include "engine/render/text_lines.h"

namespace eng::render {
namespace {

// The byte length of the code point starting at `text[i]`; 1 for a stray byte.
std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Lays one paragraph (no '\n') into `lines`.
void BreakParagraph(std::string_view paragraph, int wrapWidth, const TextWidth& widthOf,
                    std::vector<std::string>& lines) {
    if (wrapWidth <= 0 || widthOf(paragraph) <= wrapWidth) {
        lines.emplace_back(paragraph);
        return;
    }
    std::string line;
    std::size_t i = 0;
    bool first = true;
    while (i < paragraph.size()) {
        // The next word and the spaces before it.
        std::size_t wordStart = i;
        while (wordStart < paragraph.size() && IsSpace(paragraph[wordStart])) ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) wordEnd += CodePointLength(paragraph, wordEnd);
        const std::string_view spaces = paragraph.substr(i, wordStart - i);
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        if (word.empty()) break;  // trailing spaces show nothing
        if (!line.empty()) {
            std::string joined = line;
            joined.append(spaces).append(word);
            if (widthOf(joined) <= wrapWidth) {
                line = std::move(joined);
                continue;
            }
            lines.push_back(std::move(line));
            line.clear();
        } else if (first) {
            line = spaces;  // a paragraph's own indentation stays; spaces at a break go
        }
        first = false;
        // The word starts a line; cut it while it is wider than the whole width.
        std::string_view rest = word;
        while (!rest.empty()) {
            std::size_t fit = 0;  // bytes of `rest` that fit after `line`
            for (std::size_t k = 0; k < rest.size();) {
                const std::size_t next = k + CodePointLength(rest, k);
                std::string candidate = line;
                candidate.append(rest.substr(0, next));
                if (widthOf(candidate) > wrapWidth) break;
                fit = next;
                k = next;
            }
            if (fit == rest.size()) {
                line.append(rest);
                break;
            }
            if (fit == 0 && line.empty()) fit = CodePointLength(rest, 0);  // one code point wider than the width
            line.append(rest.substr(0, fit));
            lines.push_back(std::move(line));
            line.clear();
            rest.remove_prefix(fit);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int wrapWidth, const TextWidth& widthOf) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        BreakParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                       wrapWidth, widthOf, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng::render
