#pragma once
// Telling a pooled tree's components that it was handed out or taken back.
// API: PoolableUtils::NotifySpawn(root), PoolableUtils::NotifyUnspawn(root)
namespace eng {
class SceneObject;
}

namespace Nimbrel::Gui::GuiPool::PoolableUtils {

// Calls OnSpawn() on every IPoolable component of `root` and its descendants, active or
// not, depth first in sibling and component order. The clip player GentleAnimation gets
// its OnSpawn() too: it lives in the utils layer below the GUI and cannot implement
// IPoolable itself.
void NotifySpawn(eng::SceneObject& root);
// The same with OnUnspawn() (GentleAnimation: back to idle).
void NotifyUnspawn(eng::SceneObject& root);

}  // namespace Nimbrel::Gui::GuiPool::PoolableUtils
