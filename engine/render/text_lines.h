#pragma once
// Breaking UTF-8 text into lines that fit a width.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

// The pixel width of a run of text, as the font would draw it.
using TextWidth = std::function<int(std::string_view)>;

// `text` as lines no wider than `wrapWidth` by `widthOf`. Lines end at every '\n' and,
// with a `wrapWidth` above 0, before the word that would pass it: the spaces at the
// break are dropped, and a word wider than the whole width is cut between two code
// points, keeping at least one code point on each line so it always ends. Breaks
// never fall inside a UTF-8 sequence (bytes that are not valid UTF-8 count as one
// code point each). An empty text is no lines.
std::vector<std::string> BreakLines(std::string_view text, int wrapWidth, const TextWidth& widthOf);

}  // namespace eng::render
