/*
 * Keeps three process-wide tables keyed by type name: factories, modifiers and the classes each
 * factory has built. Registration fills the first two. Add finds the factory, runs it with a
 * FieldReader and records the class of the result, which IsOfType consults later; Modify takes a
 * similar path with the modifier and leaves the class table alone. A name must be registered
 * before Add or Modify sees it, otherwise both throw UnknownType.
 */
#include "engine/content/component_registry.h"

#include <map>
#include <set>
#include <typeindex>

#include "engine/exceptions.h"

namespace eng {
namespace {

std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Created on the first call, so a registration run from another file's static initialiser
    // finds the map ready.
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}

// Beside Factories(), for the types registered with a class.
std::map<std::string, ComponentRegistry::Modifier>& Modifiers() {
    static std::map<std::string, ComponentRegistry::Modifier> modifiers;
    return modifiers;
}

// The classes each type's factory has built, so a file can name a component by its type.
std::map<std::string, std::set<std::type_index>, std::less<>>& BuiltClasses() {
    static std::map<std::string, std::set<std::type_index>, std::less<>> classes;
    return classes;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    if (typeName.empty()) {
        throw InvalidOperationException("A component type needs a non-empty name: pass the name content files use");
    }
    if (!factory) throw ArgumentNullException("factory");
    auto [it, added] = Factories().emplace(std::move(typeName), std::move(factory));
    if (!added) {
        // typeName may have been moved from by now, so the message takes the name from the map's
        // own key.
        throw InvalidOperationException("Component type '" + it->first +
                                        "' is already registered: register each type once at start-up, or pick "
                                        "another name (tests: Unregister it first)");
    }
}

void ComponentRegistry::Register(std::string typeName, Factory factory, Modifier modifier) {
    if (!modifier) throw ArgumentNullException("modifier");
    const std::string name = typeName;
    // The factory goes in first: a taken name throws here, before the existing type's modifier
    // could be overwritten.
    Register(std::move(typeName), std::move(factory));
    Modifiers()[name] = std::move(modifier);
}

void ComponentRegistry::Unregister(const std::string& typeName) {
    Factories().erase(typeName);
    Modifiers().erase(typeName);
    // Without this, a name registered again for another class would still match the old one in
    // IsOfType.
    BuiltClasses().erase(typeName);
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

bool ComponentRegistry::IsOfType(const Component& component, std::string_view typeName) {
    auto it = BuiltClasses().find(typeName);
    // typeid gives the run-time class and the match is exact, so a subclass counts only once Add
    // has built it under this name.
    return it != BuiltClasses().end() && it->second.count(typeid(component)) > 0;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

ContentError ComponentRegistry::UnknownType(const std::string& typeName, const ContentLocation& typeAt) {
    std::string known;
    for (const auto& [name, factory] : Factories()) known += (known.empty() ? "" : ", ") + name;
    return typeAt.Error("unknown component type '" + typeName +
                        "' (registered: " + (known.empty() ? std::string("none") : known) +
                        "); register it with eng::ComponentRegistry::Register at start-up");
}

Component& ComponentRegistry::Add(SceneObject& object, const std::string& typeName, const nlohmann::json& fields,
                                  const ContentLocation& typeAt, const ContentLocation& at) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) throw UnknownType(typeName, typeAt);
    FieldReader reader(fields, at);
    try {
        Component& component = it->second(object, reader);
        // Must follow the factory, because a key counts as known only once it has been asked for.
        // The class is recorded after this check, so a rejected component teaches IsOfType
        // nothing.
        reader.RejectUnknownFields();
        BuiltClasses()[typeName].insert(typeid(component));
        return component;
    } catch (const ContentError&) {
        // ContentError is a std::exception too; the handler below would wrap it again and lose the
        // path of its field.
        throw;
    } catch (const std::exception& e) {
        throw at.Error("component '" + typeName + "' rejected its fields: " + e.what());
    }
}

bool ComponentRegistry::Modify(Component& existing, const std::string& typeName, const nlohmann::json& fields,
                               const ContentLocation& typeAt, const ContentLocation& at) {
    // Checked first so that an unregistered name is an error, while a type registered without a
    // modifier just returns false.
    if (!Has(typeName)) throw UnknownType(typeName, typeAt);
    auto it = Modifiers().find(typeName);
    if (it == Modifiers().end()) return false;
    FieldReader reader(fields, at);
    try {
        // On false no field has been asked for, so the unknown-field check must be skipped or it
        // would reject them all.
        if (!it->second(existing, reader)) return false;
        reader.RejectUnknownFields();
        return true;
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw at.Error("component '" + typeName + "' rejected its fields: " + e.what());
    }
}

}  // namespace eng
