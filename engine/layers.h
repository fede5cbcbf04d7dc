#pragma once
// Names of the 32 object layers.
#include <array>
#include <string>

namespace eng {

// The layer table: built-in layers 0 ("Default"), 1, 2, 4 and 5 ("UI"); the rest are free.
class Layers {
public:
    // The layer number of `name`, or -1.
    static int NameToLayer(const std::string& name);
    // The name of layer `layer`, or "" when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a free layer slot (content adds the game's layers this way); naming a slot
    // again with its own name does nothing. Throws InvalidOperationException for a slot out
    // of range, an empty name, a slot named otherwise or a name another slot has.
    static void Define(int layer, std::string name);
};

}  // namespace eng
