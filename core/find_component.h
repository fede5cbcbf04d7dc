#pragma once
// Finding a component anywhere in the loaded scenes, for the process-wide objects that
// adopt an instance someone placed by hand instead of creating a second one.
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace Corvane::Common {

namespace detail {
template <class T>
T* FindInTree(const eng::SceneObject& object) {
    if (!object.IsDestroying()) {
        for (auto& c : object.Components()) {
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    for (auto& child : object.Children()) {
        if (auto* t = FindInTree<T>(*child)) return t;
    }
    return nullptr;
}
}  // namespace detail

// The first component of type T on any scene object of the running engine, depth first
// in root order (persistent scene last), inactive objects included; components and
// objects already being destroyed are skipped. Null when there is none or no engine.
template <class T>
T* FindComponentInScenes() {
    auto* engine = eng::Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    for (eng::SceneObject* root : engine->AllRoots()) {
        if (auto* t = detail::FindInTree<T>(*root)) return t;
    }
    return nullptr;
}

}  // namespace Corvane::Common
