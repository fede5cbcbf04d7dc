#pragma once
// Naming objects by their path of names: how content and copies refer to an object
// inside the referring one's subtree, and how messages say which object is meant.
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class SceneObject;
}

namespace eng::ui {

// The object at `path` below `from`: "" is `from` itself, "Background/Checkmark" its
// child Background's child Checkmark (the first of each name). Null when there is none.
SceneObject* FindByPath(SceneObject& from, std::string_view path);

// The path from `ancestor` down to `object` as FindByPath reads it, or nullopt when
// `object` is not `ancestor` or below it.
std::optional<std::string> PathBelow(const SceneObject& ancestor, const SceneObject& object);

// Whether `path` is one FindByPath can read: empty, or names joined by single '/'.
bool IsRelativePath(std::string_view path);

// "Root/Panel/Play": the object's names from its root, for messages.
std::string ObjectPath(const SceneObject& object);

}  // namespace eng::ui
