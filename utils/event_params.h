#pragma once
// The light argument carrier of broadcaster events.
#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {

// The arguments of one event and a read cursor. A small value, copied when passed: copies
// share the (immutable) argument array and each has its own cursor. A default-made value
// has no array and behaves like an empty one. String literals are stored as std::string, so
// ElementAt<std::string> reads them back.
class EventParams {
public:
    using Args = std::vector<std::any>;

private:
    template <class T>
    static constexpr bool IsCarrierOrArray =
        std::is_same_v<std::remove_cvref_t<T>, EventParams> || std::is_same_v<std::remove_cvref_t<T>, Args>;

public:

    // A shared value with an empty array and cursor 0.
    static const EventParams Empty;

    EventParams() = default;
    // Stores `args`, cursor 0.
    explicit EventParams(Args args) : m_Args(std::make_shared<const Args>(std::move(args))) {}
    // The arguments in order: EventParams(5, "a").
    // (Not for one EventParams or one Args: those are the copy and the array constructors.)
    template <class... T>
        requires(sizeof...(T) > 1 || (!IsCarrierOrArray<T> && ...))
    explicit EventParams(T&&... args) : EventParams(Args{Store(std::forward<T>(args))...}) {}

    // Number of arguments; 0 without an array.
    std::uint32_t Count() const { return m_Args ? static_cast<std::uint32_t>(m_Args->size()) : 0u; }
    // The read position of Next.
    std::uint32_t CurrentPosition() const { return m_CurrentPosition; }

    // The element at `index`. Throws std::out_of_range past the end: an unchecked read is a
    // bug in the caller, who can use ElementAt for a checked one.
    const std::any& operator[](int index) const {
        if (index < 0 || static_cast<std::uint32_t>(index) >= Count()) {
            throw std::out_of_range("EventParams[" + std::to_string(index) + "]: there are " +
                                    std::to_string(Count()) + " arguments; use ElementAt<T> for a checked read");
        }
        return (*m_Args)[static_cast<std::size_t>(index)];
    }
    // The stored array (empty without one).
    explicit operator const Args&() const { return m_Args ? *m_Args : NoArgs(); }

    // The element at `index` when it is a T; T's default when it is of another type; past
    // the end, T's default after logging "Index is {index} but args count is {count}".
    template <class T>
    T ElementAt(std::uint32_t index) const {
        if (index >= Count()) {
            NimbrelLog::LogErrorFormat("Index is {0} but args count is {1}", index, Count());
            return T{};
        }
        if (const T* value = std::any_cast<T>(&(*m_Args)[index])) return *value;
        return T{};
    }
    // ElementAt<T>(CurrentPosition()), then the cursor moves on by one whatever was read.
    template <class T>
    T Next() {
        T value = ElementAt<T>(m_CurrentPosition);
        ++m_CurrentPosition;
        return value;
    }
    // The first element that is a T, or T's default.
    template <class T>
    T FirstOf() const {
        for (const std::any& arg : static_cast<const Args&>(*this)) {
            if (const T* value = std::any_cast<T>(&arg)) return *value;
        }
        return T{};
    }

    // All elements in order.
    Args::const_iterator begin() const { return static_cast<const Args&>(*this).begin(); }
    Args::const_iterator end() const { return static_cast<const Args&>(*this).end(); }

private:
    static const Args& NoArgs() {
        static const Args none;
        return none;
    }
    template <class T>
    static std::any Store(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_array_v<std::remove_reference_t<T>> && std::is_same_v<V, const char*>) {
            return std::string(value);
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            return value != nullptr ? std::string(value) : std::string();
        } else {
            return std::any(std::forward<T>(value));
        }
    }

    std::shared_ptr<const Args> m_Args;
    std::uint32_t m_CurrentPosition = 0;
};

inline const EventParams EventParams::Empty{EventParams::Args{}};

}  // namespace Nimbrel::Utils
