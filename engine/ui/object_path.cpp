/*
 * Turns paths of names into objects by walking down through children, and objects into paths by
 * walking up through parents.
 */
#include "engine/ui/object_path.h"

#include <vector>

#include "engine/scene_object.h"

namespace eng::ui {

SceneObject* FindByPath(SceneObject& from, std::string_view path) {
    SceneObject* at = &from;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        // After the last name the rest becomes empty, which ends the loop: "A/B" leaves "B", then
        // nothing.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

std::optional<std::string> PathBelow(const SceneObject& ancestor, const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    const SceneObject* o = &object;
    for (; o != nullptr && o != &ancestor; o = o->Parent()) chain.push_back(o);
    // The walk ran past the root without meeting the ancestor. When both are the same object the
    // chain is empty and the path is "".
    if (o == nullptr) return std::nullopt;
    std::string path;
    // The chain was gathered from the object upwards, so it is read backwards to put the topmost
    // name first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

bool IsRelativePath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

}  // namespace eng::ui
