#pragma once
// A look-up table of colours by string key, authored in a template ("ColorsMap").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/render/color.h"

namespace Nimbrel::UI {

// One entry of the table.
struct ColorData {
    std::string Id;
    eng::render::Color Color = eng::render::colors::White;
};

class ColorsMap : public eng::Behaviour {
public:
    std::vector<ColorData> _colorsMap;
    bool _foldout = false;  // kept for the templates; nothing reads it

    // The colour of the first entry whose Id equals `id` (exact, case-sensitive). Otherwise
    // the error "No color with key: <id>" goes to the game's log and the result is
    // `defaultColor` when given, else white.
    eng::render::Color GetColor(std::string_view id,
                                std::optional<eng::render::Color> defaultColor = std::nullopt) const;
    // GetColor(key).
    eng::render::Color operator[](std::string_view key) const { return GetColor(key); }

    // Takes the table of `other` (for copies of objects).
    void CopyFrom(const ColorsMap& other);
};

}  // namespace Nimbrel::UI
