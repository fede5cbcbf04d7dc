#pragma once
// A scene-object field written in content as a path below the component's object, looked up
// once the tree is whole (Awake, OnCreate).
#include <string>

#include "engine/object.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

// Sets `object` to the object at `path` below `owner` unless it is already set or `path`
// is empty; a path that names nothing is one logged error naming `ownerType`, the owner's
// object and `field`, and `object` stays unset.
void FindObjectAtPath(eng::SceneObject& owner, eng::WeakRef<eng::SceneObject>& object, const std::string& path,
                      const char* ownerType, const char* field);

}  // namespace Nimbrel::HyperCasualTemplate
