#pragma once
// Helpers shared by the engine's own source files; not for use outside engine/.
#include <exception>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"

namespace eng {
class SceneObject;
}

namespace eng::detail {

// `root` and all objects under it, parents before children, in sibling order.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out);

}  // namespace eng::detail
