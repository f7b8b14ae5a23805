#pragma once
// One item of the catalogue (or the item of a custom weapon).
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace wexo::crafting {

struct CraftItem {
    static constexpr std::string_view itemSfxPrefix = "event:/Sound Effects/Dry_SFX/Crafting/Interactions/crafting_";

    std::string itemId;
    std::string fullName;
    std::string shortName;
    std::string eleTrait;       // picks the crafting sound
    std::string categoryTrait;  // traits joined by "," without spaces, strongest first
    bool isWeapon = false;
    bool isCustom = false;

    // Position of the first list element exactly equal to the trait, or -1 (also when the trait is
    // not even a substring of categoryTrait).
    int GetTraitIndex(const std::string& traitId) const;
    // Whether categoryTrait contains the trait as a substring: the (loose) test recipes match on.
    bool HasTraitSubstring(const std::string& traitId) const {
        return categoryTrait.find(traitId) != std::string::npos;
    }

    // The compendium text, built from the item's weapon definition.
    std::string BuildItemDescription() const;

    // Icons: "ItemIcons/<id>", a custom weapon's artwork, or "ItemIcons/None".
    static platform::SpritePtr LoadSpriteFromResources(const CraftItem* craftItem);
    static platform::SpritePtr LoadSpriteFromResources(const std::string& itemId);
    static platform::SpritePtr LoadTraitSpriteFromResources(const std::string& traitId);

    // Plays itemSfxPrefix + itemSfxName once at the world origin.
    static void PlayItemSFX(const std::string& itemSfxName);

    bool operator==(const CraftItem&) const = default;
};

using CraftItemPtr = std::shared_ptr<const CraftItem>;

}  // namespace wexo::crafting
