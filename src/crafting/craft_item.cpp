#include "crafting/craft_item.h"

#include "combat/weapon.h"
#include "crafting/craft_item_combo.h"
#include "crafting/craft_manager.h"
#include "crafting/game_configs.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "progress/player_data.h"

namespace wexo::crafting {

int CraftItem::GetTraitIndex(const std::string& traitId) const {
    if (!HasTraitSubstring(traitId)) return -1;
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t comma = categoryTrait.find(',', start);
        size_t end = comma == std::string::npos ? categoryTrait.size() : comma;
        if (categoryTrait.compare(start, end - start, traitId) == 0) return index;
        if (comma == std::string::npos) return -1;
        start = comma + 1;
        ++index;
    }
}

std::string CraftItem::BuildItemDescription() const {
    std::string prefix;
    if (GameConfigs::IsElement(itemId))
        prefix = fullName + " is a basic element. ";
    else if (GameConfigs::IsPermaItem(itemId))
        prefix = fullName + " is a permanent item. ";

    auto w = combat::Weapon::LoadFromResources(itemId);
    if (!w) return prefix + fullName + " can't yet be used in combat.";
    if (!w->description.empty()) return w->description;
    switch (w->weaponType) {
    case combat::WeaponType::Projectile:
        return prefix + "In combat, Wexo " + (w->moveSpeed >= 0 ? "lunges forward " : "is blasted backward ") +
               "as he throws out " + fullName + " as a projectile. ";
    case combat::WeaponType::MeleeSlash:
        return prefix + "In fight, " + fullName + " is a melee slash weapon where " +
               (w->moveSpeed >= 0 ? "Wexo lunges forward to strike. " : "Wexo kites backward as he strikes. ");
    default:
        return prefix;
    }
}

namespace {

platform::SpritePtr NoneIcon() { return platform::AssetStore::Get().LoadSprite("ItemIcons/None"); }

platform::SpritePtr IconAt(const std::string& itemId) {
    if (auto s = platform::AssetStore::Get().LoadSprite("ItemIcons/" + itemId)) return s;
    return NoneIcon();
}

// The audio seam: the one place the crafting sound reaches the middleware.
void PlayOneShotAtOrigin(const std::string& eventPath) { platform::audio::Audio().PlayOneShot(eventPath, {0, 0}); }

}  // namespace

platform::SpritePtr CraftItem::LoadSpriteFromResources(const CraftItem* craftItem) {
    if (!craftItem) return NoneIcon();
    if (!craftItem->isCustom) return IconAt(craftItem->itemId);
    if (auto* data = progress::PlayerData::ActiveData()) {
        auto it = data->customWeapons.find(craftItem->itemId);
        if (it != data->customWeapons.end() && it->second && it->second->weapon && it->second->weapon->artwork)
            return it->second->weapon->artwork;
    }
    return NoneIcon();
}

platform::SpritePtr CraftItem::LoadSpriteFromResources(const std::string& itemId) {
    if (CraftManager::instance) return LoadSpriteFromResources(CraftManager::instance->GetCraftItem(itemId).get());
    return IconAt(itemId);
}

platform::SpritePtr CraftItem::LoadTraitSpriteFromResources(const std::string& traitId) {
    std::string trait = IsTraitIngredient(traitId) ? TraitOfIngredient(traitId) : traitId;
    if (auto s = platform::AssetStore::Get().LoadSprite("ItemIcons/Traits/" + trait)) return s;
    return NoneIcon();
}

void CraftItem::PlayItemSFX(const std::string& itemSfxName) {
    PlayOneShotAtOrigin(std::string(itemSfxPrefix) + itemSfxName);
}

}  // namespace wexo::crafting
