#pragma once
// Walks over reactive collections.
#include <cstddef>

#include "engine/rx/reactive_collection.h"

namespace Corvane::Common::Extensions {

class ReactiveCollectionExtensions {
public:
    // action(item) by index 0, 1 …, re-reading the count before each step.
    template <class T, class F>
    static void ForEach(eng::rx::ReactiveCollection<T>& collection, F&& action) {
        for (std::size_t i = 0; i < collection.Count(); ++i) {
            const T item = collection[i];  // a copy: the action may change the collection
            action(item);
        }
    }

    // action(item i, item j) for every pair i < j, in order of i, then j.
    template <class T, class F>
    static void ForEachPair(eng::rx::ReactiveCollection<T>& collection, F&& action) {
        for (std::size_t i = 0; i < collection.Count(); ++i) {
            for (std::size_t j = i + 1; j < collection.Count(); ++j) {
                const T first = collection[i];
                const T second = collection[j];
                action(first, second);
            }
        }
    }
};

}  // namespace Corvane::Common::Extensions
