#pragma once
// The world's components the pass looks up each frame keep themselves in a list while
// enabled, so the pass never walks the scene to find them.
#include <algorithm>
#include <vector>

#include "engine/component.h"

namespace eng::world {

// A behaviour of type T listed in T::Enabled() while it is enabled and active, in the
// order it became so.
template <class T>
class EnabledList : public Behaviour {
public:
    static const std::vector<T*>& Enabled() { return Items(); }

protected:
    void OnEnable() override { Items().push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(Items(), static_cast<T*>(this)); }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace eng::world
