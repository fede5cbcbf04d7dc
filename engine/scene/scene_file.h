#pragma once
// One scene as authored: content/scenes/<Name>.json = {"name": "<Name>", "objects": [trees]}.
#include <string>
#include <vector>

#include "engine/scene/object_def.h"

namespace eng {

// A checked scene file, ready to build: its name, build index, file and root objects.
struct SceneFile {
    std::string name;
    int buildIndex = -1;
    std::string file;
    std::vector<ObjectDef> objects;  // the scene's root objects, in order
};

// Reads and validates scene `name`: it must be listed in scenes.json, its file must hold
// the same "name", and every object and component field must be right. Throws
// ContentError naming the file and field of the first mistake.
SceneFile ReadSceneFile(const std::string& name);

}  // namespace eng
