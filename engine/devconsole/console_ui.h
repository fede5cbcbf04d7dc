#pragma once
// What a page of the developer console may draw: a few widgets, so that pages are written
// once against this and never against the console's library (which release builds lack).
#include <string_view>

namespace eng::devconsole {

// Immediate mode: a page calls these every frame the console is open, in reading order.
// Valid only inside the page's draw call.
class ConsoleUi {
public:
    virtual ~ConsoleUi() = default;
    // A line of text.
    virtual void Text(std::string_view text) = 0;
    // A button; true in the frame it was clicked (pressed and released over it).
    virtual bool Button(std::string_view label) = 0;
    // The next widget goes on the same line as the last one.
    virtual void SameLine() = 0;
    // A horizontal rule between groups.
    virtual void Separator() = 0;
    // A foldable group titled `title`, unfolded at first when `openAtFirst`; true while it
    // is unfolded, and only then does the page draw its content.
    virtual bool Section(std::string_view title, bool openAtFirst) = 0;
};

}  // namespace eng::devconsole
