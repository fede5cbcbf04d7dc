#pragma once
// How each component type is copied when an object tree is copied (Instantiate): one
// copy function per type, registered once at start-up beside the type's content
// registration.
//
//   eng::Cloning::Register<Mover>([](Mover& copy, const Mover& original) { copy.speed = original.speed; });
//   eng::Cloning::RegisterCopyFrom<Label>();   // Label has void CopyFrom(const Label&)
//
// A type without a copier is never dropped silently: copying a tree that holds one
// throws InvalidOperationException naming the type and how to register it. The engine's
// own copyable components (RectTransform, LegacyAnimation) are registered from the start.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/component.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"

namespace eng {

// The registry of copiers, one per component type; process-wide, main thread only.
class Cloning {
public:
    template <class T>
    using CopyFunction = std::function<void(T& copy, const T& original)>;

    // Registers the copier of T: the copy is a default-made T added to the new object while
    // that object is still inactive, then `copy` fills it in, before any of its lifecycle
    // hooks run. A behaviour's enabled flag is copied afterwards by the registry. Throws
    // ArgumentNullException for an empty function and InvalidOperationException when T
    // already has a copier.
    template <class T>
    static void Register(CopyFunction<T> copy) {
        static_assert(std::is_base_of_v<Component, T>, "Cloning::Register needs a class derived from eng::Component");
        static_assert(std::is_default_constructible_v<T>,
                      "Cloning::Register makes the copy with T(); give the component a default constructor");
        if (!copy) throw ArgumentNullException("copy");
        RegisterErased(typeid(T), TypeName<T>(),
                       [copy = std::move(copy)](SceneObject& target, const Component& original) -> Component& {
                           T& made = target.AddComponent<T>();
                           copy(made, static_cast<const T&>(original));
                           return made;
                       });
    }
    // Registers T's own `void CopyFrom(const T&)` as its copier.
    template <class T>
    static void RegisterCopyFrom() {
        Register<T>([](T& copy, const T& original) { copy.CopyFrom(original); });
    }
    // Forgets T's copier (tests, tools); nothing happens when it has none.
    template <class T>
    static void Unregister() {
        UnregisterErased(typeid(T));
    }
    // Whether T has a copier.
    template <class T>
    static bool IsRegistered() {
        return IsRegistered(typeid(T));
    }
    // By the exact (most derived) type: a copier of a base class does not copy a derived one.
    static bool IsRegistered(std::type_index type);

    // Adds to `target` a copy of `original` made by the copier of its exact type, and copies
    // a behaviour's enabled flag. Throws MissingCopier's error when there is none.
    static Component& CopyComponent(SceneObject& target, const Component& original);
    // The error for `original` having no copier; `objectPath` names its object.
    static InvalidOperationException MissingCopier(const Component& original, const std::string& objectPath);

private:
    using ErasedCopier = std::function<Component&(SceneObject& target, const Component& original)>;
    static void RegisterErased(std::type_index type, std::string typeName, ErasedCopier copier);
    static void UnregisterErased(std::type_index type);
};

}  // namespace eng
