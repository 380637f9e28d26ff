// Standard Base64 (RFC 4648: "+" and "/", "=" padding, no line breaks), as saved arrays use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base64 {

/// The padded Base64 text of `bytes`; 4 characters for every 3 bytes or part of them.
std::string encode(std::span<const uint8_t> bytes);

/// The bytes `text` stands for, or nullopt if it is not padded Base64 of the standard alphabet.
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace base64
