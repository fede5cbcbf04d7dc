#pragma once
// Base64 (RFC 4648, with padding) for the buffer a model file carries inside itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace models {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// The bytes, or nullopt if `text` is not whole padded base64 (a stray character, a
// length that is not a multiple of 4, padding before the end).
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace models
