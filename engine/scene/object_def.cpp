#include "engine/scene/object_def.h"

#include "engine/content/component_registry.h"
#include "engine/content/json_file.h"
#include "engine/layers.h"

namespace eng {

ObjectDef ReadObjectDef(const FieldReader& reader) {
    ObjectDef def;
    def.at = reader.Location();
    def.name = reader.Required<std::string>("name");
    def.active = reader.Optional<bool>("active", true);
    def.tag = reader.Optional<std::string>("tag", "Untagged");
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

    for (const auto& entry : reader.Objects("components")) {
        ComponentDef component;
        component.typeAt = entry.LocationOf("type");
        component.fieldsAt = entry.LocationOf("fields");
        component.type = entry.Required<std::string>("type");
        if (!ComponentRegistry::Has(component.type)) throw ComponentRegistry::UnknownType(component.type, component.typeAt);
        if (const auto* fields = entry.Raw("fields")) {
            if (!fields->is_object()) component.fieldsAt.Fail("expected an object, found " + DescribeJson(*fields));
            component.fields = *fields;
        }
        entry.RejectUnknownFields();
        def.components.push_back(std::move(component));
    }
    for (const auto& child : reader.Objects("children")) def.children.push_back(ReadObjectDef(child));
    reader.RejectUnknownFields();
    return def;
}

}  // namespace eng
