#pragma once
// A look-up table of pictures by string key, authored in a template ("SpritesMap").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace Nimbrel::UI {

// One entry of the table; Sprite is a sprite's resource name ("sprites/icon_money").
struct SpriteData {
    std::string Id;
    std::string Sprite;
};

class SpritesMap : public eng::Behaviour {
public:
    std::vector<SpriteData> _spritesMap;
    bool _foldout = false;  // kept for the templates; nothing reads it

    // The picture of the first entry whose Id equals `id` (exact, case-sensitive); otherwise
    // the warning "No sprite with key: <id>" goes to the game's log and the result is none.
    std::optional<std::string> GetSprite(std::string_view id) const;
    // GetSprite(key).
    std::optional<std::string> operator[](std::string_view key) const { return GetSprite(key); }

    // Takes the table of `other` (for copies of objects).
    void CopyFrom(const SpritesMap& other);
};

}  // namespace Nimbrel::UI
