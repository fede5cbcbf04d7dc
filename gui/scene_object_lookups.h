#pragma once
// Cached look-ups of the components a GUI or game object usually carries, for any
// component base (a behaviour, a pointer handler).
// API (on every SceneObjectLookups<Base>):
//   eng::SceneObject& ThisSceneObject()      eng::Transform& ThisTransform()
//   eng::Animator*    ThisAnimator()         eng::RectTransform* ThisRectTransform()
//   eng::physics::CharacterController* ChController()   eng::physics::Rigidbody* ThisRigidbody()
#include "engine/animator/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

// Per-frame code asks for its animator and rectangle often; a cache is searched again only
// when it is empty or its component is being destroyed, so a component added later is still
// found. The scene object and its transform are members of the object, never searched, so
// they are returned as they are.
template <class Base>
class SceneObjectLookups : public Base {
public:
    eng::SceneObject& ThisSceneObject() const { return this->GameObject(); }
    eng::Transform& ThisTransform() const { return this->GameObject().GetTransform(); }
    // The animator on the own object, or null.
    eng::Animator* ThisAnimator() const { return Cached(_animator); }
    // The own object's rectangle node, or null when it is not a UI object.
    eng::RectTransform* ThisRectTransform() const { return Cached(_rectTransform); }
    // The character controller on the own object, or null.
    eng::physics::CharacterController* ChController() const { return Cached(_chController); }
    // The rigid body on the own object, or null.
    eng::physics::Rigidbody* ThisRigidbody() const { return Cached(_rigidbody); }

private:
    template <class T>
    T* Cached(eng::WeakRef<T>& cache) const {
        T* found = cache.Get();
        if (found == nullptr || found->IsDestroying()) {
            found = this->GameObject().template GetComponent<T>();
            if (found != nullptr && found->IsDestroying()) found = nullptr;
            cache = found;
        }
        return found;
    }

    mutable eng::WeakRef<eng::Animator> _animator;
    mutable eng::WeakRef<eng::RectTransform> _rectTransform;
    mutable eng::WeakRef<eng::physics::CharacterController> _chController;
    mutable eng::WeakRef<eng::physics::Rigidbody> _rigidbody;
};
