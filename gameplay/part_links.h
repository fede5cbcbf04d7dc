#pragma once
// A content component's references to parts of its own template: written in the file as
// paths below the component's object, looked up once the object tree is complete.
//   links.Component(fields, "lineHpBar", info.lineHpBar);   // in the content setter
//   links.Resolve(GameObject(), "CharactersInfo");            // in Awake / OnCreate
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_reader.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace Nimbrel::HyperCasualTemplate {

class PartLinks {
public:
    // Links `target` to the first T on the object at the path written at `key`, if the
    // file writes one; the pointer is left as it is otherwise. A malformed path is a
    // ContentError at that field.
    template <class T>
    void Component(const eng::FieldReader& fields, std::string_view key, T*& target) {
        if (auto path = Path(fields, key)) Add(fields, key, std::move(*path), FindComponent(target));
    }
    // The same for a list of paths: `target` gets one entry per path.
    template <class T>
    void Components(const eng::FieldReader& fields, std::string_view key, std::vector<T*>& target) {
        auto paths = PathList(fields, key);
        target.assign(paths.size(), nullptr);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            Add(fields, std::string(key) + "[" + std::to_string(i) + "]", std::move(paths[i]),
                FindComponentAt(target, i));
        }
    }
    void Object(const eng::FieldReader& fields, std::string_view key, eng::SceneObject*& target);
    void Objects(const eng::FieldReader& fields, std::string_view key, std::vector<eng::SceneObject*>& target);
    void Transform(const eng::FieldReader& fields, std::string_view key, eng::Transform*& target);
    void Transforms(const eng::FieldReader& fields, std::string_view key, std::vector<eng::Transform*>& target);

    // Looks every link up below `owner` and fills its pointer. A path that names no object,
    // or an object without the wanted component, is written to the log as an error naming
    // `ownerType`, the owner's object, the field and where it was written; its pointer
    // stays null. Returns how many failed.
    int Resolve(eng::SceneObject& owner, std::string_view ownerType) const;

private:
    // Fills its pointer from the object found (never null); false when the object lacks
    // what the pointer wants.
    using Assign = std::function<bool(eng::SceneObject&)>;
    struct Link {
        std::string field;
        std::string path;
        std::string writtenAt;
        Assign assign;
    };

    static std::optional<std::string> Path(const eng::FieldReader& fields, std::string_view key);
    static std::vector<std::string> PathList(const eng::FieldReader& fields, std::string_view key);
    void Add(const eng::FieldReader& fields, std::string_view field, std::string path, Assign assign);

    template <class T>
    static Assign FindComponent(T*& target) {
        return [&target](eng::SceneObject& o) { return (target = o.GetComponent<T>()) != nullptr; };
    }
    template <class T>
    static Assign FindComponentAt(std::vector<T*>& target, std::size_t i) {
        return [&target, i](eng::SceneObject& o) { return (target[i] = o.GetComponent<T>()) != nullptr; };
    }

    std::vector<Link> _links;
};

}  // namespace Nimbrel::HyperCasualTemplate
