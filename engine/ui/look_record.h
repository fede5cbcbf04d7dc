#pragma once
// What a drawing would show, written down value by value, so that two drawings can be
// told equal without drawing either (a world canvas redraws its picture only on a change).
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::ui {

// Exact, not a hash: two records are equal only when every value written is the same,
// in the same order. Values are written as their bytes, so write only types without
// padding (numbers, enums, colours) and strings through Add(std::string_view).
class LookRecord {
public:
    // Appends the bytes of `value`.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::has_unique_object_representations_v<T>,
                      "write values whose bytes are all meaning (numbers, enums, packed colours), not padding");
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        _bytes.append(bytes, sizeof(T));
    }
    // Appends the text with its length before it, so "ab" + "c" differs from "a" + "bc".
    void Add(std::string_view text) {
        Add(text.size());
        _bytes.append(text);
    }
    void Add(const std::string& text) { Add(std::string_view{text}); }
    void Add(const char* text) = delete;  // would be taken as a pointer: pass a string_view

    // Empties it, keeping its storage for the next frame.
    void Clear() { _bytes.clear(); }
    bool operator==(const LookRecord& other) const = default;

private:
    std::string _bytes;
};

}  // namespace eng::ui
