#pragma once
// The history of shown controllers: their class names, most recent first.
#include <cstddef>
#include <string>
#include <vector>

namespace Nimbrel::Gui {

// Grows only at the front and keeps the newest Capacity names; nothing clears it, so
// crash reports and analytics can tell which screens the player went through last.
class OpenedGui {
public:
    static constexpr std::size_t Capacity = 10;

    // Puts `className` in front; the oldest name goes once more than Capacity are held.
    void Add(std::string className);
    // Newest first; empty before the first show.
    const std::vector<std::string>& Names() const { return _names; }
    // The newest name, or "" before the first show.
    std::string Last() const { return _names.empty() ? std::string() : _names.front(); }

private:
    std::vector<std::string> _names;
};

}  // namespace Nimbrel::Gui
