#pragma once
// GUID text in the 36-character lower-case form 8-4-4-4-12.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace wexo::platform {

// A random version-4 GUID from the process-wide generator.
std::string NewGuidText();
// The same from a caller's generator (seeded runs make the same ids).
std::string NewGuidText(std::mt19937_64& rng);

// Formats 16 bytes in the order they are printed.
std::string FormatGuid(const std::array<uint8_t, 16>& bytes);

// Reads a GUID written as 32 hex digits, with or without the dashes of the
// 8-4-4-4-12 form, optionally in braces or parentheses, in any letter case;
// answers the 36-character lower-case form, or nothing when it is not a GUID.
std::optional<std::string> NormalizeGuid(std::string_view text);

inline constexpr std::string_view kZeroGuid = "00000000-0000-0000-0000-000000000000";

}  // namespace wexo::platform
