/*
 * Fills a row of equipment icons and an optional hero picture at start from one of two sources:
 * the active player record when there is one, otherwise the live hero. Either way the equipment
 * becomes a list of ids for LoadNewEquipment, which looks each one up as an asset.
 */
#include "store/equipment_window.h"

#include "combat/player.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "progress/player_data.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::store {

void EquipmentWindow::Start() {
    if (auto* record = progress::PlayerData::ActiveData()) {
        LoadNewEquipment(record->equipmentIdsEquipped);
        if (auto* image = wexoImage.get())
            if (auto skin = PlayerSkin::LoadFromResources(record->skinEquipped))
                image->sprite = skin->Sprite(PlayerSkin::SkinDirection::DownNeutral);
    } else if (auto* hero = combat::Player::instance) {
        std::vector<std::string> ids;
        // Empty entries are passed over, so the icons close up: A, nothing, B fills slots 0 and 1.
        for (const auto& e : hero->equipment)
            if (e) ids.push_back(e->uniqueId);
        LoadNewEquipment(ids);
        if (auto* image = wexoImage.get(); image && hero->skin)
            image->sprite = hero->skin->Sprite(PlayerSkin::SkinDirection::DownNeutral);
    }
}

void EquipmentWindow::LoadNewEquipment(const std::vector<std::string>& eIds) {
    for (size_t i = 0; i < equipSlots.size(); ++i) {
        auto* image = equipSlots[i].get();
        if (!image) continue;
        auto e = i < eIds.size() ? Equipment::LoadFromResources(eIds[i]) : nullptr;
        image->sprite = e ? e->sprite : nullptr;
        // Equipment that loads but has no icon hides its slot too.
        image->gameObject()->SetActive(e && e->sprite);
    }
}

}  // namespace wexo::store
