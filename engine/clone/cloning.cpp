/*
 * Keeps a process-wide table from a component's exact type to the function that copies it.
 * Registration adds entries under a type_index, and CopyComponent looks up the original's run-time
 * type, lets the copier add and fill a new component on the target, then carries over the enabled
 * flag. The table is built on first use, so registering during start-up works whatever the order
 * of static initialisation.
 */
#include "engine/clone/cloning.h"

#include <map>

#include "engine/animation/legacy_animation.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

struct Entry {
    std::string typeName;
    std::function<Component&(SceneObject&, const Component&)> copier;
};

// Seeded with the engine's own copyable components, so copies of UI and animated
// objects work without any start-up call.
std::map<std::type_index, Entry>& Copiers() {
    static std::map<std::type_index, Entry> copiers = [] {
        std::map<std::type_index, Entry> seeded;
        auto seed = [&seeded]<class T>(T*) {
            seeded.emplace(typeid(T), Entry{TypeName<T>(), [](SceneObject& target, const Component& original) -> Component& {
                                                T& made = target.AddComponent<T>();
                                                // The static_cast is valid because copiers are
                                                // looked up by exact type, so original really is a
                                                // T.
                                                made.CopyFrom(static_cast<const T&>(original));
                                                return made;
                                            }});
        };
        seed(static_cast<RectTransform*>(nullptr));
        seed(static_cast<LegacyAnimation*>(nullptr));
        return seeded;
    }();
    return copiers;
}

}  // namespace

void Cloning::RegisterErased(std::type_index type, std::string typeName, ErasedCopier copier) {
    // emplace leaves an existing entry alone, so a second registration throws with the first
    // copier still in place. typeName is copied, not moved, because the message needs it.
    auto [it, added] = Copiers().emplace(type, Entry{typeName, std::move(copier)});
    if (!added) {
        throw InvalidOperationException("Component type " + typeName +
                                        " already has a copier: register each type once at start-up (tests: "
                                        "Unregister it first)");
    }
}

// Seeding happens once, so an engine type erased here stays without a copier until it is
// registered again.
void Cloning::UnregisterErased(std::type_index type) { Copiers().erase(type); }

bool Cloning::IsRegistered(std::type_index type) { return Copiers().count(type) > 0; }

InvalidOperationException Cloning::MissingCopier(const Component& original, const std::string& objectPath) {
    const std::string type = TypeName(typeid(original));
    return InvalidOperationException("Cannot copy '" + objectPath + "': its component " + type +
                                     " has no copier. Register one at start-up with eng::Cloning::Register<" + type +
                                     ">(copy function), or give it a CopyFrom(const " + type +
                                     "&) member and call eng::Cloning::RegisterCopyFrom<" + type + ">()");
}

Component& Cloning::CopyComponent(SceneObject& target, const Component& original) {
    auto it = Copiers().find(typeid(original));
    if (it == Copiers().end()) throw MissingCopier(original, original.GameObject().Name());
    Component& made = it->second.copier(target, original);
    // A new behaviour starts enabled, so without this a disabled original could yield an enabled
    // copy; for plain components the cast is null.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&made)) {
        behaviour->SetEnabled(static_cast<const Behaviour&>(original).Enabled());
    }
    return made;
}

}  // namespace eng
