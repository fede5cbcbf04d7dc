#pragma once
// The content folder of this checkout, for tests that read the shipped configuration.
#include <filesystem>

namespace managers_test {

inline std::filesystem::path ShippedContent() {
    // This header is <checkout>/tests/support/shipped_content.h.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

}  // namespace managers_test
