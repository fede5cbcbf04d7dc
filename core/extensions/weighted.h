#pragma once
// Something drawn by relative chance.
#include <cstdint>

namespace Corvane::Common::Extensions {

// An item with a relative chance of being drawn by WeightExtension::GetRandomWeight.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    // The item's relative chance; 0 means never drawn.
    virtual std::int32_t Weight() const = 0;
};

}  // namespace Corvane::Common::Extensions
