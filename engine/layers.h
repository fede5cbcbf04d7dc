#pragma once
// Names of the 32 object layers.
#include <array>
#include <string>

namespace eng {

class Layers {
public:
    // The layer number of `name`, or -1.
    static int NameToLayer(const std::string& name);
    // The name of layer `layer`, or "" when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a free layer slot (content adds the game's layers this way).
    static void Define(int layer, std::string name);
};

}  // namespace eng
