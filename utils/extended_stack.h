#pragma once
// A bounded stack over a linked list: pushing onto a full stack drops the oldest
// element at the back in constant time.
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "engine/exceptions.h"

namespace Nimbrel::Utils {

// The front of the list is the top. T needs operator== for Remove, RemoweAll and Contains.
template <class T>
class ExtendedStack {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    // Capacity 2147483647.
    ExtendedStack() : ExtendedStack(std::numeric_limits<std::int32_t>::max()) {}
    // Capacity `maxSize`; 0 or less keeps nothing.
    explicit ExtendedStack(std::int32_t maxSize) : m_MaxSize(maxSize) {}

    // Number of elements / the capacity.
    std::int32_t Count() const { return static_cast<std::int32_t>(m_InternalCollection.size()); }
    std::int32_t MaxSize() const { return m_MaxSize; }

    // Adds at the front; over capacity, the back element goes.
    void Push(T item) {
        m_InternalCollection.push_front(std::move(item));
        if (Count() > m_MaxSize) m_InternalCollection.pop_back();
    }
    // Adds at the back; over capacity, the front element goes (the mirror of Push).
    void Add(T item) {
        m_InternalCollection.push_back(std::move(item));
        if (Count() > m_MaxSize) m_InternalCollection.pop_front();
    }
    // The front element, or a default T when empty.
    T Peek() const { return m_InternalCollection.empty() ? T{} : m_InternalCollection.front(); }
    // Removes and returns the front element. Throws InvalidOperationException when empty.
    T Pop() {
        RequireElements("Pop");
        T top = std::move(m_InternalCollection.front());
        m_InternalCollection.pop_front();
        return top;
    }
    // Replaces the front element. Throws InvalidOperationException when empty.
    void PushOverride(T item) {
        RequireElements("PushOverride");
        m_InternalCollection.pop_front();
        m_InternalCollection.push_front(std::move(item));
    }
    // Removes the first element equal to `item`, if any.
    void Remove(const T& item) {
        for (auto it = m_InternalCollection.begin(); it != m_InternalCollection.end(); ++it) {
            if (*it == item) {
                m_InternalCollection.erase(it);
                return;
            }
        }
    }
    // Removes every element the predicate holds for; an empty predicate removes all.
    void RemoweAll(const std::function<bool(const T&)>& predicate) {
        if (!predicate) {
            Clear();
            return;
        }
        // Walk a snapshot: the predicate sees every element even as the list shrinks.
        for (const T& item : ToArray()) {
            if (predicate(item)) Remove(item);
        }
    }
    // Whether an element equal to `item` is held.
    bool Contains(const T& item) const {
        for (const T& element : m_InternalCollection) {
            if (element == item) return true;
        }
        return false;
    }
    // Removes every element.
    void Clear() { m_InternalCollection.clear(); }
    // The elements, front to back.
    std::vector<T> ToArray() const { return {m_InternalCollection.begin(), m_InternalCollection.end()}; }

    // Front to back: newest first when filled by Push.
    const_iterator begin() const { return m_InternalCollection.begin(); }
    const_iterator end() const { return m_InternalCollection.end(); }

private:
    void RequireElements(const char* operation) const {
        if (m_InternalCollection.empty()) {
            throw eng::InvalidOperationException(std::string("ExtendedStack::") + operation +
                                                 " on an empty stack: check Count() first");
        }
    }

    std::int32_t m_MaxSize;
    std::list<T> m_InternalCollection;
};

}  // namespace Nimbrel::Utils
