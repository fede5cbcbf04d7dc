#pragma once
// CharacterEffects: the hit splashes and knock-out stars over a fighter's model.
#include <vector>

#include "engine/component.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

class CharacterEffects : public eng::Behaviour {
public:
    eng::SceneObject* stars = nullptr;
    std::vector<eng::SceneObject*> splashes;

    // Activates stars.
    void ShowStars();
    // Activates one of splashes drawn at random (an active one stays active); none: nothing.
    void ShowSplashes();

protected:
    // Hides stars.
    void OnEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
