#pragma once
// ButtonArrows: the two arrow marks on an answer button, the player's and the enemy's.
#include <string>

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

    // Paths below the button from content ("PlayerArrow"); looked up when it wakes, when
    // the tree is whole, or earlier by FindArrows. An arrow set in code is kept.
    std::string playerArrowPath;
    std::string enemyArrowPath;

    // Looks up the arrows not found yet (the question panel asks when it builds its pool,
    // which may be before a button hidden in the template has woken).
    void FindArrows();

protected:
    void Awake() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
