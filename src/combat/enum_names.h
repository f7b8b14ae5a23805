#pragma once
// Enumerations read from data by name or by their stored number, through one small table per enumeration.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace wexo::combat {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
std::string_view EnumName(std::span<const EnumEntry<E>> table, E value) {
    for (const auto& e : table)
        if (e.value == value) return e.name;
    return "?";
}

template <class E>
std::optional<E> EnumFromName(std::span<const EnumEntry<E>> table, std::string_view name) {
    for (const auto& e : table)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// Only numbers that the table lists are values.
template <class E>
std::optional<E> EnumFromNumber(std::span<const EnumEntry<E>> table, int64_t n) {
    for (const auto& e : table)
        if (static_cast<int64_t>(e.value) == n) return e.value;
    return std::nullopt;
}

}  // namespace wexo::combat
