#pragma once
// ButtonArrows: the two arrow marks on an answer button, the player's and the enemy's.
#include "engine/component.h"
#include "engine/object.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

// Authored on each answer button; SQuizControl::ShowArrow activates one of the two.
class ButtonArrows : public eng::Behaviour {
public:
    eng::WeakRef<eng::SceneObject> playerArrow;
    eng::WeakRef<eng::SceneObject> enemyArrow;
};

}  // namespace Nimbrel::HyperCasualTemplate
