#pragma once
// A process-wide component made on first request and kept across scene loads.
//
// Lifecycle: `Instance()` adopts a T already in the scenes or creates the object
// "<full type name> (Singleton)" (marked to survive scene loads); when that instance is
// destroyed (at the latest when the engine shuts down) the singleton is over for good:
// `Instance()` then warns and returns null, so late callers during shutdown cannot
// resurrect it. Tests that make a fresh engine per case call `ResetForTests()`.
#include <mutex>
#include <string>

#include "core/find_component.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"

namespace Corvane::Common {

// T is the concrete class itself: `class Infos final : public Singleton<Infos>`.
template <class T>
class Singleton : public eng::Behaviour {
public:
    // The instance, or null (with a warning) once it has been destroyed. Needs a running engine.
    static T* Instance() {
        if (m_ShuttingDown) {
            eng::Log::Warning("[Singleton] Instance '" + eng::TypeName<T>() + "' already destroyed. Returning null.");
            return nullptr;
        }
        // Recursive: T's own Awake may ask for the instance while it is being added.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (m_Instance.Get() == nullptr) {
            if (T* existing = FindComponentInScenes<T>()) {
                m_Instance = existing;
            } else {
                auto& object = eng::SceneObject::Create(eng::TypeName<T>() + " (Singleton)");
                T& created = object.template AddComponent<T>();
                object.MarkDontDestroyOnLoad();
                m_Instance = &created;
            }
        }
        return m_Instance.Get();
    }

    // TEST ONLY: forgets that the previous engine's instance was destroyed, so the next
    // engine gets a new one. Never call it in the game.
    static void ResetForTests() {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

protected:
    Singleton() = default;

    // Only the instance ends the singleton; a stray duplicate going away does not.
    void OnDestroy() override {
        T* current = m_Instance.Get();
        if (current == nullptr || static_cast<Singleton*>(current) == this) m_ShuttingDown = true;
    }

private:
    static inline bool m_ShuttingDown = false;
    static inline std::recursive_mutex m_Lock;
    static inline eng::WeakRef<T> m_Instance;
};

}  // namespace Corvane::Common
