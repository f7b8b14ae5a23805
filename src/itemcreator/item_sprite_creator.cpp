/*
 * Draws the edited weapon's arrangement into a sprite, names it and makes it the weapon's artwork,
 * or logs an error and changes nothing if drawing fails.
 */
#include "itemcreator/item_sprite_creator.h"

#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_manager.h"
#include "platform/services/log.h"

namespace wexo::itemcreator {

void ItemSpriteCreator::TakeNewItemSpriteScreenshot() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw) return;
    platform::SpritePtr sprite = CreateArtwork(*cw);
    if (!sprite) {
        platform::LogError("Error in TakeScreenshot: the picture of the arrangement could not be drawn");
        return;
    }
    sprite->name = "sprite_" + (cw->craftItem ? cw->craftItem->fullName : cw->Name);
    // Without a shell the sprite goes straight into the weapon; a custom weapon that has no weapon
    // part yet drops it.
    if (auto* shell = ItemCreatorManager::instance) shell->UpdateSprite(sprite);
    else if (cw->weapon) cw->weapon->artwork = sprite;
}

platform::SpritePtr ItemSpriteCreator::GetItemSpriteScreenshot(const CustomWeapon& w) { return CreateArtwork(w); }

}  // namespace wexo::itemcreator
