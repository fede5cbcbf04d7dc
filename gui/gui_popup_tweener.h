#pragma once
// The popup effect of controllers whose animation type is PopupTweener: each element
// grows from a fraction of its size to its own size with a slight overshoot, the later
// ones a little longer, so the pieces of a dialog land one after another.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/scene_object.h"
#include "engine/ui/event_stream.h"

namespace Nimbrel::Gui {

// Main thread only. Tweens run on game time, like the rest of a dialog's content.
class GuiPopupTweener : public eng::Behaviour {
public:
    // Template values.
    float animationTime = 0.5f;         // seconds of the first element's tween
    float delayBetweenElements = 0.2f;  // each further element's tween lasts this much longer
    float startScale = 0.3f;            // the fraction of its size an element starts at

    // The elements, given directly (a copy of the tree keeps pointing at the original's:
    // give paths for templates).
    void SetElements(const std::vector<eng::SceneObject*>& elements);
    // The elements as paths below this object ("" for the object itself), as content gives them.
    void SetElementPaths(std::vector<std::string> paths);
    // The elements that exist now, in list order (inactive ones included).
    std::vector<eng::SceneObject*> Elements() const;

    // Raised once per element, when its tween completes or is cut short by a new start.
    eng::rx::Observable<eng::rx::Unit> EffectEnded() const { return _effectEnded.AsObservable(); }

    // Ends the tweens still running on the elements (each lands on its own size and raises
    // EffectEnded), then, for every element active in the scene, in list order: takes its
    // current local scale as its own size, shrinks it to startScale of that and tweens it
    // back over animationTime + (n − 1) × delayBetweenElements seconds with OutBack easing,
    // n counting active elements only.
    void StartOpenTween();
    // Ends the running tweens as StartOpenTween's first step does, and starts nothing.
    void CancelTween();

    // The duration the next element's tween gets; animationTime after a start's first step.
    float NextTweenTime() const { return _time; }

    void CopyFrom(const GuiPopupTweener& other);

private:
    std::vector<eng::WeakRef<eng::SceneObject>> _elements;
    std::vector<std::string> _elementPaths;
    bool _byPath = false;
    eng::ui::EventStream<eng::rx::Unit> _effectEnded;
    float _time = 0;
};

}  // namespace Nimbrel::Gui
