/*
 * Finds a colour by scanning the entries in order, so the earlier of two equal ids wins, and a
 * missing id is logged but still yields a usable colour.
 */
#include "gui/colors_map.h"

#include <string>

#include "utils/nimbrel_log.h"

namespace Nimbrel::UI {

eng::render::Color ColorsMap::GetColor(std::string_view id, std::optional<eng::render::Color> defaultColor) const {
    for (const auto& entry : _colorsMap) {
        if (entry.Id == id) return entry.Color;
    }
    Utils::NimbrelLog::LogError("No color with key: " + std::string(id), this);
    return defaultColor.value_or(eng::render::colors::White);
}

void ColorsMap::CopyFrom(const ColorsMap& other) {
    _colorsMap = other._colorsMap;
    _foldout = other._foldout;
}

}  // namespace Nimbrel::UI
