#pragma once
// Walks and random picks over std::list, the game's doubly linked list.
#include <iterator>
#include <list>
#include <optional>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Corvane::Common::Extensions {

class ILinkedListExtension {
public:
    // action(item) for each item in list order. The list must not change during the walk;
    // a change is reported with InvalidOperationException before anything stale is touched.
    template <class T, class A, class F>
    static void ForEach(std::list<T, A>& list, F&& action) {
        const auto size = list.size();
        for (auto it = list.begin(); it != list.end();) {
            auto current = it++;  // step first: the current item stays valid for the action
            action(*current);
            if (list.size() != size) {
                throw eng::InvalidOperationException(
                    "The list changed during ForEach: collect the changes and apply them after the walk");
            }
        }
    }

    // A copy of the item at a uniformly drawn position; on an empty list, logs a warning
    // and returns none.
    template <class T, class A>
    static std::optional<T> RandomElement(const std::list<T, A>& list) {
        if (list.empty()) {
            eng::Log::Warning("Trying to get random from empty collection!");
            return std::nullopt;
        }
        return *At(list, eng::Random::Range(0, static_cast<int>(list.size())));
    }

    // Removes and returns the item at a uniformly drawn position; on an empty list, logs a
    // warning and returns none, leaving the list as it was.
    template <class T, class A>
    static std::optional<T> GetRandomAndRemove(std::list<T, A>& list) {
        if (list.empty()) {
            eng::Log::Warning("Trying to get random from empty collection!");
            return std::nullopt;
        }
        auto at = At(list, eng::Random::Range(0, static_cast<int>(list.size())));
        std::optional<T> taken(std::move(*at));
        list.erase(at);
        return taken;
    }

private:
    template <class L>
    static auto At(L& list, int position) {
        auto it = list.begin();
        std::advance(it, position);
        return it;
    }
};

}  // namespace Corvane::Common::Extensions
