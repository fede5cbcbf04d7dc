#pragma once
// Component types by the names content files use: "type": "Mover" -> a factory that
// adds the component to a scene object and applies its "fields" from JSON.
//
// Register every type once at start-up, before any scene or template is read:
//   ComponentRegistry::Register<Mover>("Mover", [](Mover& m, const FieldReader& f) {
//       m.speed = f.Optional<float>("speed", 1.0f);
//   });
// Fields the setter does not ask for are rejected as unknown, so a misspelt field in
// a file is an error instead of a silently ignored value. A setter runs on a scratch
// object when a file is validated, not only for real objects: keep it to storing
// values, and do work with the scene in Awake.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_location.h"
#include "engine/content/field_reader.h"
#include "engine/scene_object.h"

namespace eng {

class ComponentRegistry {
public:
    // Adds the component to `object`, reads `fields` into it and returns it.
    using Factory = std::function<Component&(SceneObject& object, const FieldReader& fields)>;
    // Reads fields into `existing` and returns true when it is of the type's class; false,
    // reading nothing, otherwise.
    using Modifier = std::function<bool(Component& existing, const FieldReader& fields)>;

    // Registers `typeName`. Throws InvalidOperationException when the name is taken.
    static void Register(std::string typeName, Factory factory);
    // The same with a way to read fields into a component already there.
    static void Register(std::string typeName, Factory factory, Modifier modifier);

    // Registers T (default-constructed) under `typeName`; `applyFields(T&, const FieldReader&)`
    // reads its fields. Without it, the type takes no fields. Such a type can also be read
    // into a T that is already there (Modify), so applyFields should keep a value whose
    // field is absent.
    template <class T, class Apply>
    static void Register(std::string typeName, Apply applyFields) {
        Register(std::move(typeName),
                 Factory([applyFields](SceneObject& object, const FieldReader& fields) -> Component& {
                     T& component = object.AddComponent<T>();
                     applyFields(component, fields);
                     return component;
                 }),
                 Modifier([applyFields](Component& existing, const FieldReader& fields) {
                     auto* component = dynamic_cast<T*>(&existing);
                     if (component == nullptr) return false;
                     applyFields(*component, fields);
                     return true;
                 }));
    }
    template <class T>
    static void Register(std::string typeName) {
        Register<T>(std::move(typeName), [](T&, const FieldReader&) {});
    }

    // Forgets `typeName` (tests, tools); nothing happens when it is not registered.
    static void Unregister(const std::string& typeName);
    static bool Has(const std::string& typeName);
    // Whether `component` is of the class that type `typeName` builds, as learnt from the
    // components Add has built under that name (false before the first one): how content
    // refers to "the Animator on that object".
    static bool IsOfType(const Component& component, std::string_view typeName);
    // Registered names, sorted.
    static std::vector<std::string> TypeNames();

    // Adds component `typeName` to `object` with `fields` (a JSON object found at `at`).
    // Throws ContentError naming `typeAt` for an unknown type, and naming the field for
    // a bad or unknown field; any other exception of the factory is reported as a
    // ContentError at `at`.
    static Component& Add(SceneObject& object, const std::string& typeName, const nlohmann::json& fields,
                          const ContentLocation& typeAt, const ContentLocation& at);

    // Reads `fields` into `existing` when type `typeName` was registered with a class and
    // `existing` is of it, and returns true; returns false, reading nothing, otherwise
    // (content that names a model changes the components the model made this way).
    // Throws as Add does for an unknown type and for bad or unknown fields.
    static bool Modify(Component& existing, const std::string& typeName, const nlohmann::json& fields,
                       const ContentLocation& typeAt, const ContentLocation& at);
    // The error for an unknown component type at `typeAt`, listing the registered ones.
    static ContentError UnknownType(const std::string& typeName, const ContentLocation& typeAt);
};

}  // namespace eng
