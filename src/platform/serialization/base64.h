#pragma once
// Base64 with the standard alphabet and "=" padding, one line.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/result.h"

namespace wexo::platform {

std::string Base64Encode(std::span<const uint8_t> bytes);
inline std::string Base64Encode(std::string_view text) {
  return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Spaces, tabs and line breaks are skipped (pasted text often carries them);
// anything else outside the alphabet, or misplaced padding, is an error.
Result<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace wexo::platform
