/*
 * Works out the full and short name of a class once and keeps both in a cache keyed by type, from
 * which the lookups return references.
 */
#include "gui/gui_type.h"

#include <unordered_map>
#include <utility>

namespace Nimbrel::Gui {
namespace {

struct Names {
    std::string full;
    std::string shortName;
};

// Main thread only, like the GUI; entries are never removed, so references stay valid.
const Names& NamesOf(const std::type_info& type) {
    // Growing an unordered_map does not move its elements, so references handed out earlier
    // survive later insertions.
    static std::unordered_map<std::type_index, Names> cache;
    auto found = cache.find(type);
    if (found == cache.end()) {
        std::string full = eng::TypeName(type);
        // Derived before the full name is moved into the entry, as the move would leave nothing
        // reliable to cut.
        std::string shortName = GuiType::ShortNameOf(full);
        found = cache.emplace(type, Names{std::move(full), std::move(shortName)}).first;
    }
    return found->second;
}

}  // namespace

std::string GuiType::ShortNameOf(const std::string& fullName) {
    // For "Nimbrel::Gui::LobbyScreen" the last "::" is at 12, so the name starts at 14:
    // "LobbyScreen". A name without "::" is returned whole.
    const auto cut = fullName.rfind("::");
    return cut == std::string::npos ? fullName : fullName.substr(cut + 2);
}

const std::string& GuiType::FullNameOf(const std::type_info& type) { return NamesOf(type).full; }

const std::string& GuiType::ShortNameOf(const std::type_info& type) { return NamesOf(type).shortName; }

}  // namespace Nimbrel::Gui
