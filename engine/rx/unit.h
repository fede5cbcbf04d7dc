#pragma once
// The value of streams and commands that carry no data.
namespace eng::rx {
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};
}  // namespace eng::rx
