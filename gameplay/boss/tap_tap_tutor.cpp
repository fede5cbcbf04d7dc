/*
 * Plays the tap tutorial entirely through tweens, with no per-frame update. The hand's endless
 * pulse calls back at the end of each half cycle, and that count decides when a text is spawned.
 * Each text then fades and hides itself, but stays in _tapTexts until StopTapTutor destroys it. A
 * start does not undo an earlier one, so a running tutorial has to be stopped before it is started
 * again.
 */
#include "gameplay/boss/tap_tap_tutor.h"

#include <cmath>

#include "engine/clone/instantiate.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Nimbrel::HyperCasualTemplate {

void TapTapTutor::Awake() { links.Resolve(GameObject(), "TapTapTutor"); }

void TapTapTutor::StartTapTutor() {
    if (auto* group = _tapTutorial) eng::Tweens::Alpha(*group, 1, _tapTutorFadeTime);
    eng::ui::Image* hand = _hand;
    if (hand == nullptr) return;
    eng::Transform& transform = hand->GameObject().GetTransform();
    // Killing the pulse can leave the hand at any size in between, so each start begins again from
    // 1.
    transform.SetLocalScale(glm::vec3(1));
    eng::WeakRef<TapTapTutor> self(this);  // the hand may outlive its tutor
    _handAnimId = eng::Tweens::Scale(transform, glm::vec3(_tapTutorHandScale), _tapTutorHandTime)
                      .SetLoops(-1, eng::LoopType::Yoyo)
                      .OnStepComplete([self] {
                          if (auto* tutor = self.Get()) tutor->OnHandHalfCycle();
                      })
                      .Id();
}

void TapTapTutor::StopTapTutor() {
    for (auto& text : _tapTexts) {
        // The references are weak, so a text that has already gone with its parent is simply
        // passed over.
        if (eng::SceneObject* object = text.Get()) eng::Engine::Current().Destroy(*object);
    }
    _tapTexts.clear();  // what it named is gone: the list would only grow with every fight
    eng::Tweens::Kill(_handAnimId);
    if (auto* group = _tapTutorial) group->SetAlpha(0);
    _tapLoopCounter = 0;
}

void TapTapTutor::OnHandHalfCycle() {
    _tapLoopCounter += 1;
    // At a rate of 2 the remainder is 0 on counts 2, 4, 6; at 1.5 it is 0 on 3, 6, 9. A rate of 0
    // gives NaN, which equals nothing, so no text appears.
    if (std::fmod(static_cast<float>(_tapLoopCounter), _tapTextSpawnRate) == 0) SpawnTapText();
}

void TapTapTutor::SpawnTapText() {
    eng::SceneObject* original = _tapTextTemplate;
    eng::ui::CanvasGroup* tutorial = _tapTutorial;
    if (original == nullptr || tutorial == nullptr) return;
    eng::SceneObject& text = eng::Instantiate(*original, &tutorial->GameObject());
    _tapTexts.emplace_back(&text);
    if (eng::RectTransform* area = _textSpawnArea) {
        if (auto* rect = text.GetComponent<eng::RectTransform>()) {
            // The area's rectangle from its own anchors, then a point in it at random.
            const glm::vec2 size = area->SizeDelta();
            // Moves from the pivot to the middle of the area. For a size of 200 by 100 and a pivot
            // of (0, 0) this adds (100, 50); a centred pivot adds nothing.
            const glm::vec2 centre = area->AnchoredPosition() + (glm::vec2(0.5f) - area->Pivot()) * size;
            const glm::vec2 shift{eng::Random::Range(-size.x / 2, size.x / 2),
                                  eng::Random::Range(-size.y / 2, size.y / 2)};
            rect->SetAnchorMin(area->AnchorMin());
            rect->SetAnchorMax(area->AnchorMax());
            rect->SetAnchoredPosition(centre + shift);
        }
    }
    text.SetActive(true);
    auto* group = text.GetComponent<eng::ui::CanvasGroup>();
    if (group == nullptr) {
        eng::Log::Error("TapTapTutor: the tap text template '" + original->Name() +
                        "' has no CanvasGroup to fade it with; add one in the boss panel");
        // Such a text stays visible, without fading, until the tutorial is stopped.
        return;
    }
    group->SetAlpha(0);
    eng::Tweens::Alpha(*group, 1, _textFadeOutTime);
    eng::WeakRef<eng::SceneObject> shown(&text);
    // The text is only hidden here. The weak reference covers a stop that destroys it before the
    // fade ends.
    eng::Tweens::Alpha(*group, 0, _textFadeInTime).SetDelay(_textFadeInDelayTime).OnComplete([shown] {
        if (auto* alive = shown.Get()) alive->SetActive(false);
    });
}

}  // namespace Nimbrel::HyperCasualTemplate
