/*
 * Turns paths read from a component's fields into deferred pointer assignments. Reading a field
 * queues a link that holds the path, a description of where it was written and a callback bound to
 * the caller's pointer or list; Resolve later walks the queue, finds each object below the owner
 * and runs its callback. The callbacks keep references, so the targets must outlive the queue and
 * not move before Resolve runs.
 */
#include "gameplay/part_links.h"

#include "engine/log.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {

std::optional<std::string> PartLinks::Path(const eng::FieldReader& fields, std::string_view key) {
    return Nimbrel::Gui::ReadOptionalPathField(fields, key);
}

std::vector<std::string> PartLinks::PathList(const eng::FieldReader& fields, std::string_view key) {
    return Nimbrel::Gui::ReadPathListField(fields, key);
}

void PartLinks::Add(const eng::FieldReader& fields, std::string_view field, std::string path, Assign assign) {
    // The location belongs to the whole field, so a list index is cut off: "bars[2]" asks for
    // "bars". Without a bracket, find gives npos and substr keeps the full name.
    const std::string key(field.substr(0, field.find('[')));
    _links.push_back(
        {std::string(field), std::move(path), eng::ui::Describe(fields.LocationOf(key)), std::move(assign)});
}

void PartLinks::Object(const eng::FieldReader& fields, std::string_view key, eng::SceneObject*& target) {
    if (auto path = Path(fields, key)) {
        Add(fields, key, std::move(*path), [&target](eng::SceneObject& o) { return (target = &o) != nullptr; });
    }
}

void PartLinks::Objects(const eng::FieldReader& fields, std::string_view key, std::vector<eng::SceneObject*>& target) {
    auto paths = PathList(fields, key);
    // Sized before linking because the callbacks write by index; shrinking the list before Resolve
    // would put target[i] out of range.
    target.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Add(fields, std::string(key) + "[" + std::to_string(i) + "]", std::move(paths[i]),
            [&target, i](eng::SceneObject& o) { return (target[i] = &o) != nullptr; });
    }
}

void PartLinks::Transform(const eng::FieldReader& fields, std::string_view key, eng::Transform*& target) {
    if (auto path = Path(fields, key)) {
        Add(fields, key, std::move(*path),
            [&target](eng::SceneObject& o) { return (target = &o.GetTransform()) != nullptr; });
    }
}

void PartLinks::Transforms(const eng::FieldReader& fields, std::string_view key, std::vector<eng::Transform*>& target) {
    auto paths = PathList(fields, key);
    target.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Add(fields, std::string(key) + "[" + std::to_string(i) + "]", std::move(paths[i]),
            [&target, i](eng::SceneObject& o) { return (target[i] = &o.GetTransform()) != nullptr; });
    }
}

int PartLinks::Resolve(eng::SceneObject& owner, std::string_view ownerType) const {
    int failed = 0;
    for (const Link& link : _links) {
        eng::SceneObject* found = eng::ui::FindByPath(owner, link.path);
        // The callback runs only on a found object. A failure doesn't end the loop, so one call
        // logs each broken link, and the queue is kept for another call.
        if (found != nullptr && link.assign(*found)) continue;
        ++failed;
        eng::Log::Error(
            std::string(ownerType) + " on '" + eng::ui::ObjectPath(owner) + "': " + link.field + " '" + link.path +
            "' " + (found == nullptr ? "names no object below it" : "names an object without the component it needs") +
            " (" + link.writtenAt + "); fix the path in the template");
    }
    return failed;
}

}  // namespace Nimbrel::HyperCasualTemplate
