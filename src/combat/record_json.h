#pragma once
// Small readers shared by the data-asset loaders of combat records (weapons, effects, status effects):
// each answers nothing when the JSON value does not fit, so the caller keeps the default and reports it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/enum_names.h"

namespace wexo::combat::record_json {

using Json = nlohmann::ordered_json;

inline std::optional<int32_t> Int32(const Json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
}

// Finite numbers only: NaN or infinity from a file must never reach the physics world.
inline std::optional<float> Float(const Json& v) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return std::nullopt;
    double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

inline std::optional<std::vector<std::string>> StringList(const Json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> list;
    for (const auto& e : v) {
        if (!e.is_string()) return std::nullopt;
        list.push_back(e.get<std::string>());
    }
    return list;
}

// An enumeration written by name ("EvenFilled") or by its stored number (2).
template <class E>
std::optional<E> Enum(const Json& v, std::span<const EnumEntry<E>> table) {
    if (v.is_string()) return EnumFromName(table, v.get_ref<const std::string&>());
    if (v.is_number_integer()) return EnumFromNumber(table, v.get<int64_t>());
    return std::nullopt;
}

template <class E>
std::string EnumChoices(std::span<const EnumEntry<E>> table) {
    std::string out;
    for (const auto& e : table) {
        if (!out.empty()) out += ", ";
        out += std::string(e.name) + " (" + std::to_string(static_cast<int64_t>(e.value)) + ")";
    }
    return out;
}

}  // namespace wexo::combat::record_json
