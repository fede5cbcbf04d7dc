#pragma once
// Components live on scene objects; behaviours are components with an enabled
// flag and the engine's lifecycle hooks.
//
// Lifecycle order (what the engine guarantees, tested in tests/engine):
//   Awake        once, when the object is first active in the hierarchy (at AddComponent
//                if it already is);
//   OnEnable     right after Awake, and whenever the behaviour becomes enabled while its
//                object is active in the hierarchy;
//   Start        once, at the start of the update phase of the first frame in which the
//                behaviour is enabled, before its first Update;
//   FixedUpdate  each physics step, Update each frame, LateUpdate after every Update;
//   OnDisable    when it stops being enabled-and-active (disable, deactivation, destroy);
//   OnDestroy    at the end of the frame in which it (or its object) was destroyed, if it
//                was ever awakened.
// Within one object, components are handled in the order they were added; within a
// subtree, parents before children.
#include <string>
#include <vector>

#include "engine/object.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;

class Component : public Object {
public:
    SceneObject& GameObject() const { return *_owner; }
    Transform& GetTransform() const;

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
};

class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    // Enabling runs OnEnable (and, first, Awake) when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy, and not being destroyed.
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
