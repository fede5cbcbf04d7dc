#pragma once
// An authored object tree as read from a template or scene file, checked and ready to
// build any number of times. The format is described in docs/CONTENT.md.
#include <optional>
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

struct ObjectDef;

// What a template adds to one node of its model: "nodes": {"Hips/Spine": {...}}.
struct NodeDef {
    std::string path;  // below the object holding the model, names joined by "/"
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    ContentLocation at;  // "…nodes.Hips/Spine", for errors at build time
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
    // A model file whose nodes become the object's first children ("" for none), and
    // what is added to them by path.
    std::string model;
    ContentLocation modelAt;
    std::vector<NodeDef> nodes;
    ContentLocation at;  // where the object was written, for errors at build time
    // A child written {"template": name}: a copy of that template stands in its place
    // ("" for an object written out). Of the fields above only name, active and the
    // transform may be written beside it; those written replace the template root's.
    std::string templateName;
    ContentLocation templateAt;
    bool nameWritten = false, activeWritten = false;
    std::optional<glm::vec3> positionWritten, scaleWritten;
    std::optional<glm::quat> rotationWritten;
};

// Reads the object at `reader` with its children: "name" required; "active", "tag",
// "layer" (a layer name), "position", "rotation", "scale", "components", "children",
// "model" (a model file under the content root) and "nodes" (only with "model": an
// object of paths, each {"components", "children"}) optional. Throws ContentError naming
// the field for a bad value, an unknown field, an unknown layer or an unknown component
// type. A child written {"template": name} (with "name", "active", "position",
// "rotation" and "scale" optional) is a template instance; anything else beside
// "template" is refused, since the template's own file says what it holds. The top
// object itself cannot be one. Component fields, the model file and the node paths are checked when the tree
// is validated (object_builder.h), since only the component and the file know them.
ObjectDef ReadObjectDef(const FieldReader& reader);

}  // namespace eng
