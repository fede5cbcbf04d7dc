#pragma once
// CharacterEffects: the hit splashes and knock-out stars over a fighter's model.
#include <vector>

#include "engine/component.h"
#include "gameplay/part_links.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

class CharacterEffects : public eng::Behaviour {
public:
    eng::SceneObject* stars = nullptr;
    std::vector<eng::SceneObject*> splashes;

    // The template's parts named by the content file, filled in when the object is created.
    PartLinks links;

    // Activates stars.
    void ShowStars();
    // Activates one of splashes drawn at random (an active one stays active); none: nothing.
    void ShowSplashes();

protected:
    // Fills the linked parts.
    void Awake() override;
    // Hides stars.
    void OnEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
