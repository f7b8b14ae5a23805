#pragma once
// The weapon enumerations; their numbers are what saved and exported data hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wexo::combat {

enum class WeaponType : int32_t { MeleeSlash = 0, Projectile = 3, Multiweapon = 5 };
enum class MultiweaponType : int32_t { Ordered = 0, Randomized = 1, AllAtOnce = 2 };
enum class SlashType : int32_t { CCW = 0, CW = 1 };

const char* WeaponTypeName(WeaponType v);
const char* MultiweaponTypeName(MultiweaponType v);
const char* SlashTypeName(SlashType v);

// By name ("Projectile") or by number as text is not accepted here; numbers go through FromNumber.
std::optional<WeaponType> WeaponTypeFromName(std::string_view name);
std::optional<MultiweaponType> MultiweaponTypeFromName(std::string_view name);
std::optional<SlashType> SlashTypeFromName(std::string_view name);
// Only defined values: WeaponType has no 1, 2 or 4.
std::optional<WeaponType> WeaponTypeFromNumber(int64_t n);
std::optional<MultiweaponType> MultiweaponTypeFromNumber(int64_t n);
std::optional<SlashType> SlashTypeFromNumber(int64_t n);

}  // namespace wexo::combat
