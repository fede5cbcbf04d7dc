#pragma once
// The registry's lists of infos and the typed view systems read them through.
#include <cstddef>
#include <iterator>
#include <list>
#include <typeindex>
#include <utility>

#include "core/info_systems/info_core.h"

namespace Corvane::Common::InfoSystems {

// The enabled infos registered under one type, in order of addition. A linked list, so
// an info's node stays valid and removing it is immediate.
using InfoLinkedList = std::list<InfoImplementation::BaseInfoCore<>*>;
// An info's place in its list.
using InfoNode = InfoLinkedList::iterator;
// What the registry announces: the type the info is registered under, and the info.
using InfoPair = std::pair<std::type_index, InfoImplementation::BaseInfoCore<>*>;

// The registry's live list for T, seen as T pointers. It is the registry's own list, not
// a copy: whoever walks it must not add or remove infos of T synchronously meanwhile.
template <class T>
class InfoList {
public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        iterator() = default;
        explicit iterator(InfoLinkedList::iterator it) : _it(it) {}
        // Infos are listed under their own type parameter, so the cast is exact.
        T* operator*() const { return static_cast<T*>(*_it); }
        iterator& operator++() {
            ++_it;
            return *this;
        }
        iterator operator++(int) {
            auto copy = *this;
            ++_it;
            return copy;
        }
        iterator& operator--() {
            --_it;
            return *this;
        }
        iterator operator--(int) {
            auto copy = *this;
            --_it;
            return copy;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        InfoLinkedList::iterator _it;
    };

    explicit InfoList(InfoLinkedList& list) : _list(&list) {}

    iterator begin() const { return iterator(_list->begin()); }
    iterator end() const { return iterator(_list->end()); }
    std::size_t size() const { return _list->size(); }
    bool empty() const { return _list->empty(); }
    // Undefined on an empty list, like std::list.
    T* front() const { return static_cast<T*>(_list->front()); }
    T* back() const { return static_cast<T*>(_list->back()); }
    // The untyped list itself.
    InfoLinkedList& Raw() const { return *_list; }

private:
    InfoLinkedList* _list;
};

}  // namespace Corvane::Common::InfoSystems
