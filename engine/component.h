#pragma once
// Components live on scene objects; behaviours are components with an enabled
// flag and the engine's lifecycle hooks.
//
// Lifecycle order (what the engine guarantees, tested in tests/engine):
//   Awake        once, when the object is first active in the hierarchy (at AddComponent
//                if it already is), whether or not the behaviour is enabled;
//   OnEnable     right after Awake, and whenever the behaviour becomes enabled while its
//                object is active in the hierarchy;
//   Start        once, at the start of the first update phase that begins after it was
//                enabled (and still is), before its first FixedUpdate or Update;
//   FixedUpdate  each physics step, Update each frame, LateUpdate after every Update;
//   OnDisable    when it stops being enabled-and-active (disable, deactivation, and at
//                the end of the frame in which it or its object was destroyed);
//   OnDestroy    right after that OnDisable, if it was ever awakened.
// Within one object, components are handled in the order they were added; within a
// subtree, parents before children. Components added to an object that is being
// destroyed are never awakened.
#include <string>
#include <vector>

#include "engine/object.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;

// A part of a scene object; owned by it.
class Component : public Object {
public:
    SceneObject& GameObject() const { return *_owner; }
    Transform& GetTransform() const;
    // True once this component or its object (or a parent of it) is being destroyed.
    bool IsDestroying() const override;

    // The first component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    // Lifecycle hooks every component may have; Behaviour adds the per-frame ones.
    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* _owner = nullptr;
    bool _awakened = false;
    bool _teardownDone = false;  // OnDisable/OnDestroy of its destruction have run
};

// A component with an enabled flag and the per-frame hooks.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    // Enabling runs OnEnable (and, first, Awake) when the object is active in the hierarchy;
    // disabling runs OnDisable when it was running.
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return _enabledCalled; }

protected:
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}

private:
    friend class Engine;
    bool _enabled = true;
    bool _enabledCalled = false;
    bool _started = false;
    int _activeIndex = -1;  // slot in the engine's list of enabled behaviours
};

}  // namespace eng
