#pragma once
// UTF-8 <-> UTF-16LE (no byte-order mark), with surrogate pairs.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/result.h"

namespace wexo::platform {

// Fails on invalid UTF-8 (overlong forms, surrogates, past U+10FFFF, cut sequences).
Result<std::vector<uint8_t>> Utf16LeEncode(std::string_view utf8);

// Fails on an odd byte count and on unpaired surrogates.
Result<std::string> Utf16LeDecode(std::span<const uint8_t> bytes);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace wexo::platform
