#pragma once
// Random picks, walks and shuffles over std::vector, the game's indexable list.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Corvane::Common::Extensions {

class IListExtension {
public:
    // The element at a uniformly drawn index. Throws InvalidOperationException when empty.
    template <class T, class A>
    static T& RandomElement(std::vector<T, A>& list) {
        RequireElements(list, "RandomElement");
        return list[static_cast<std::size_t>(eng::Random::Range(0, Count(list)))];
    }

    // Removes and returns a uniformly drawn element; on an empty list, logs a warning
    // and returns none, leaving the list as it was.
    template <class T, class A>
    static std::optional<T> GetRandomAndRemove(std::vector<T, A>& list) {
        if (list.empty()) {
            eng::Log::Warning("Trying to get random from empty collection!");
            return std::nullopt;
        }
        auto at = list.begin() + eng::Random::Range(0, Count(list));
        std::optional<T> taken(std::move(*at));
        list.erase(at);
        return taken;
    }

    // Element 0 / element count - 1. Throw InvalidOperationException when empty.
    template <class T, class A>
    static T& GetFirst(std::vector<T, A>& list) {
        RequireElements(list, "GetFirst");
        return list.front();
    }
    template <class T, class A>
    static T& GetLast(std::vector<T, A>& list) {
        RequireElements(list, "GetLast");
        return list.back();
    }

    // action(element) for index 0, 1 …, re-reading the count before each step, so the
    // action may add or remove elements. It gets a const copy of the element, which stays
    // valid while the action changes the list (a reference into the vector would not).
    template <class T, class A, class F>
    static void ForEach(std::vector<T, A>& list, F&& action) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const T item = list[i];
            action(item);
        }
    }
    // action(element, index), likewise.
    template <class T, class A, class F>
    static void For(std::vector<T, A>& list, F&& action) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const T item = list[i];
            action(item, static_cast<int>(i));
        }
    }

    // Uniform shuffle in place: for each i below count - 1, swaps i with j drawn from [i, count).
    template <class T, class A>
    static void Shuffle(std::vector<T, A>& list) {
        const int count = Count(list);
        for (int i = 0; i < count - 1; ++i) {
            const int j = eng::Random::Range(i, count);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

private:
    template <class T, class A>
    static int Count(const std::vector<T, A>& list) {
        return static_cast<int>(list.size());
    }
    template <class T, class A>
    static void RequireElements(const std::vector<T, A>& list, const char* operation) {
        if (list.empty()) {
            throw eng::InvalidOperationException(std::string(operation) +
                                                 " on an empty list: check the list has elements first");
        }
    }
};

}  // namespace Corvane::Common::Extensions
