/*
 * Turns authored JSON into an ObjectDef tree that the object builder can instantiate repeatedly.
 * Reading starts at ReadObjectDef and recurses through ordinary children and through the children
 * added to model nodes; a template instance is a leaf, holding just a name and overrides. Shape,
 * layer names and component types are checked here, while component fields, model contents and
 * template existence wait for the build, which is why locations are stored beside the data. The
 * first mistake ends the whole read.
 */
#include "engine/scene/object_def.h"

#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/content/json_file.h"
#include "engine/layers.h"
#include "engine/ui/object_path.h"

namespace eng {

namespace {

// Keeps the entries in file order, which is the order the builder later adds them in.
std::vector<ComponentDef> ReadComponents(const FieldReader& reader) {
    std::vector<ComponentDef> components;
    for (const auto& entry : reader.Objects("components")) {
        ComponentDef component;
        component.typeAt = entry.LocationOf("type");
        component.fieldsAt = entry.LocationOf("fields");
        component.type = entry.Required<std::string>("type");
        // Fails while reading, before any object exists; whether the fields suit the type is found
        // out only when the registry applies them.
        if (!ComponentRegistry::Has(component.type)) throw ComponentRegistry::UnknownType(component.type, component.typeAt);
        // Without "fields" the component keeps the empty object ComponentDef starts with, so the
        // registry still receives an object.
        if (const auto* fields = entry.Raw("fields")) {
            if (!fields->is_object()) component.fieldsAt.Fail("expected an object, found " + DescribeJson(*fields));
            component.fields = *fields;
        }
        entry.RejectUnknownFields();
        components.push_back(std::move(component));
    }
    return components;
}

// {"template": "quiz/QuestionPanel", "name": ..., "active": ..., transform}.
ObjectDef ReadTemplateInstance(const FieldReader& reader) {
    ObjectDef def;
    def.at = reader.Location();
    def.templateAt = reader.LocationOf("template");
    def.templateName = reader.Required<std::string>("template");
    if (!Content::IsPlainName(def.templateName)) {
        def.templateAt.Fail("'" + def.templateName +
                            "' is not a template name: write its path under content/templates without "
                            "extension, like \"quiz/QuestionPanel\"");
    }
    // Runs before the unknown-field check because these keys are valid in an ordinary object; here
    // they get a message saying where they belong.
    for (const char* key : {"tag", "layer", "components", "children", "model", "nodes"}) {
        if (reader.Has(key)) {
            reader.LocationOf(key).Fail(std::string("a template instance takes only name, active, position, rotation "
                                                    "and scale beside \"template\"; write ") +
                                        key + " in the template's file");
        }
    }
    def.nameWritten = reader.Has("name");
    def.name = reader.Optional<std::string>("name", "");
    // The flag is needed because `active` reads as true when absent; the builder then uses the
    // template's own authored state instead.
    def.activeWritten = reader.Has("active");
    def.active = reader.Optional<bool>("active", true);
    if (reader.Has("position")) def.positionWritten = reader.Required<glm::vec3>("position");
    // Degrees become radians, then a quaternion: [0, 90, 0] gives about w 0.707, y 0.707. When
    // absent, the optional stays empty and the template root keeps its rotation.
    if (reader.Has("rotation")) def.rotationWritten = glm::quat(glm::radians(reader.Required<glm::vec3>("rotation")));
    if (reader.Has("scale")) def.scaleWritten = reader.Required<glm::vec3>("scale");
    reader.RejectUnknownFields();
    return def;
}

// Closes the recursion: an entry written out goes back through ReadObjectDef, which calls this
// again for its own children.
std::vector<ObjectDef> ReadChildren(const FieldReader& reader) {
    std::vector<ObjectDef> children;
    for (const auto& child : reader.Objects("children")) {
        children.push_back(child.Has("template") ? ReadTemplateInstance(child) : ReadObjectDef(child));
    }
    return children;
}

void ReadModel(const FieldReader& reader, ObjectDef& def) {
    if (reader.Has("model")) {
        def.modelAt = reader.LocationOf("model");
        def.model = reader.Required<std::string>("model");
        if (!Content::IsPlainName(def.model)) {
            def.modelAt.Fail("'" + def.model + "' is not a file under the content root; write a path like "
                             "\"models/fighter.glb\"");
        }
    }
    const auto* nodes = reader.Raw("nodes");
    if (nodes == nullptr) return;
    if (def.model.empty()) reader.LocationOf("nodes").Fail("nodes name parts of a model: give the object a \"model\" first");
    if (!nodes->is_object()) reader.LocationOf("nodes").Fail("expected an object of node paths, found " + DescribeJson(*nodes));
    // Only the form of a path is checked here; whether the model has such a node is decided at
    // build time, using the location kept in `at`.
    for (const auto& [path, value] : nodes->items()) {
        if (path.substr(0, 2) == "//") continue;  // a comment, as in every object
        const FieldReader node(value, reader.LocationOf("nodes").Key(path));
        NodeDef nodeDef;
        nodeDef.path = path;
        nodeDef.at = node.Location();
        if (!ui::IsRelativePath(path) || path.empty()) {
            nodeDef.at.Fail("'" + path + "' is not a node path: write the node names from the model's top, joined by '/'");
        }
        nodeDef.components = ReadComponents(node);
        nodeDef.children = ReadChildren(node);
        node.RejectUnknownFields();
        def.nodes.push_back(std::move(nodeDef));
    }
}

}  // namespace

ObjectDef ReadObjectDef(const FieldReader& reader) {
    ObjectDef def;
    def.at = reader.Location();
    def.name = reader.Required<std::string>("name");
    def.active = reader.Optional<bool>("active", true);
    def.tag = reader.Optional<std::string>("tag", "Untagged");
    // Without "layer" the object stays on layer 0; a negative result from the lookup means the
    // name is unknown.
    if (reader.Has("layer")) {
        const auto layerName = reader.Required<std::string>("layer");
        def.layer = Layers::NameToLayer(layerName);
        if (def.layer < 0) {
            reader.LocationOf("layer").Fail("unknown layer '" + layerName +
                                            "'; define it with eng::Layers::Define at start-up or use a known one "
                                            "such as \"Default\"");
        }
    }
    def.position = reader.Optional<glm::vec3>("position", glm::vec3(0.0f));
    def.rotation = glm::quat(glm::radians(reader.Optional<glm::vec3>("rotation", glm::vec3(0.0f))));
    def.scale = reader.Optional<glm::vec3>("scale", glm::vec3(1.0f));

    def.components = ReadComponents(reader);
    def.children = ReadChildren(reader);
    // Reading order doesn't set build order: the builder creates the model's nodes before adding
    // the components and children read above.
    ReadModel(reader, def);
    reader.RejectUnknownFields();
    return def;
}

}  // namespace eng
