/*
 * Finds a picture by walking the list front to back, so lookup time grows with the table; copying
 * replaces the whole table rather than merging.
 */
#include "gui/sprites_map.h"

#include "utils/nimbrel_log.h"

namespace Nimbrel::UI {

std::optional<std::string> SpritesMap::GetSprite(std::string_view id) const {
    for (const auto& entry : _spritesMap) {
        if (entry.Id == id) return entry.Sprite;
    }
    Utils::NimbrelLog::LogWarningFormat("No sprite with key: {0}", std::string(id));
    return std::nullopt;
}

void SpritesMap::CopyFrom(const SpritesMap& other) {
    _spritesMap = other._spritesMap;
    _foldout = other._foldout;
}

}  // namespace Nimbrel::UI
