/*
 * Builds a child value's location from a copy of the parent's file and path.
 */
#include "engine/content/content_location.h"

namespace eng {

ContentLocation ContentLocation::Key(std::string_view key) const {
    std::string child = path;
    // No dot at the document itself: "" plus "a" gives "a".
    if (!child.empty()) child += '.';
    child += key;
    return {file, std::move(child)};
}

ContentLocation ContentLocation::Index(std::size_t index) const {
    return {file, path + "[" + std::to_string(index) + "]"};
}

}  // namespace eng
