#pragma once
// An authored object tree as read from a template or scene file, checked and ready to
// build any number of times. The format is described in docs/CONTENT.md.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/content_location.h"
#include "engine/content/field_reader.h"

namespace eng {

// One entry of "components": the type name and its fields, applied at each build.
struct ComponentDef {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    ContentLocation typeAt;    // "…components[i].type", for errors
    ContentLocation fieldsAt;  // "…components[i].fields"
};

// One object and its subtree. Transforms are local to the parent.
struct ObjectDef {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // from "rotation": Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    ContentLocation at;  // where the object was written, for errors at build time
};

// Reads the object at `reader` with its children: "name" required; "active", "tag",
// "layer" (a layer name), "position", "rotation", "scale", "components", "children"
// optional. Throws ContentError naming the field for a bad value, an unknown field, an
// unknown layer or an unknown component type. Component fields are checked when the
// tree is validated (object_builder.h), since only the component knows them.
ObjectDef ReadObjectDef(const FieldReader& reader);

}  // namespace eng
