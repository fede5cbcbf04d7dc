#pragma once
// "The current T" for classes of which several may be alive at once (tests make engines,
// drivers and settings side by side): the newest one still alive is current. Kept as a
// list rather than a "previous" pointer per instance, so instances destroyed in any order
// never leave a freed one current. Main thread only, like the rest of the engine.
#include <algorithm>
#include <vector>

#include "engine/exceptions.h"

namespace eng {

// Held by T as its last member: T is registered once its other members are built and
// unregistered (after T's destructor body) before they go, and a throwing constructor of
// T unregisters it again. Neither copyable nor movable, so T is neither: a copy would not
// be registered, and a moved-from T would stay current.
template <class T>
class CurrentInstance {
public:
    // Makes `instance` current until a newer T registers, and again once every newer one is gone.
    explicit CurrentInstance(T& instance) : _instance(&instance) { Registered().push_back(_instance); }
    // The newest T still registered becomes current; none when no T is left.
    ~CurrentInstance() { std::erase(Registered(), _instance); }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    // The newest T still registered, or null when none is.
    static T* TryGet() {
        const auto& list = Registered();
        return list.empty() ? nullptr : list.back();
    }
    // The newest T still registered for which `match(T&)` holds, or null when none does.
    template <class Match>
    static T* TryFind(Match&& match) {
        const auto& list = Registered();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (match(**it)) return *it;
        }
        return nullptr;
    }
    // The newest T still registered; throws InvalidOperationException(`misuse`) when none is.
    // `misuse` names the fix ("create an eng::Engine first"); a literal, so a lookup that
    // finds one allocates nothing.
    static T& Get(const char* misuse) {
        if (T* current = TryGet()) return *current;
        throw InvalidOperationException(misuse);
    }

private:
    static std::vector<T*>& Registered() {
        static std::vector<T*> list;  // in creation order
        return list;
    }

    T* _instance;
};

}  // namespace eng
