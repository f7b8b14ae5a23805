/*
 * Holds fixed tuning values and the two id lists that decide an item's kind. An id in neither
 * list, the empty one included, counts as a regular item wherever the inventory sorts bubbles by
 * these checks.
 */
#pragma once
// Constants shared by the whole game.
#include <array>
#include <string_view>

namespace wexo::crafting {

struct GameConfigs {
    static constexpr int MaxWeapons = 3;
    static constexpr float DefaultVolume = 50.0f;
    static constexpr std::array<std::string_view, 6> ElementIds = {"Fire", "Electricity", "Air", "Water", "Stone", "Wood"};
    static constexpr std::array<std::string_view, 2> PermaItemIds = {"Forge", "Freezer"};
    static constexpr std::string_view StarIconString = "<sprite=\"Star\" index=0>";

    // The match is exact and case-sensitive: "Fire" passes, "fire" does not.
    static bool IsElement(std::string_view id) {
        for (auto e : ElementIds)
            if (e == id) return true;
        return false;
    }
    static bool IsPermaItem(std::string_view id) {
        for (auto p : PermaItemIds)
            if (p == id) return true;
        return false;
    }
};

}  // namespace wexo::crafting
