/*
 * Keeps one table of 32 names for the whole process, in which the index is the layer number and an
 * empty string marks a free slot. The lookups read it and Define fills it, keeping names unique.
 * No slot is ever cleared, so a name stays once set.
 */
#include "engine/layers.h"

#include "engine/exceptions.h"

namespace eng {
namespace {
std::array<std::string, 32>& Names() {
    // Filled on the first call; slot 3 stays empty and can be defined like those from 6 up.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Without the empty check, "" would match the first free slot.
        if (!name.empty() && names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) { return (layer >= 0 && layer < 32) ? Names()[layer] : std::string(); }

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        throw InvalidOperationException("Layer " + std::to_string(layer) + " is out of range: use 0 to 31");
    }
    if (name.empty()) {
        throw InvalidOperationException("Layer " + std::to_string(layer) + " needs a name: pass a non-empty one");
    }
    auto& names = Names();
    if (names[layer] == name) return;  // content may define its layers again on every load
    if (!names[layer].empty()) {
        throw InvalidOperationException("Layer " + std::to_string(layer) + " is already named '" + names[layer] +
                                        "': pick a free layer for '" + name + "'");
    }
    // This slot is known to be free here, so a hit is always another one: defining 8 as "UI" finds
    // 5 and throws.
    const int existing = NameToLayer(name);
    if (existing >= 0) {
        throw InvalidOperationException("Layer name '" + name + "' is already layer " + std::to_string(existing) +
                                        ": layer names must be unique");
    }
    names[layer] = std::move(name);
}

}  // namespace eng
