#include "store/equipment_window.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "progress/player_data.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::store {

std::function<std::vector<std::string>()> EquipmentWindow::heroEquipmentIds;

void EquipmentWindow::Start() {
    if (auto* record = progress::PlayerData::ActiveData()) {
        LoadNewEquipment(record->equipmentIdsEquipped);
        if (auto* image = wexoImage.get())
            if (auto skin = PlayerSkin::LoadFromResources(record->skinEquipped))
                image->sprite = skin->Sprite(PlayerSkin::SkinDirection::DownNeutral);
    } else if (heroEquipmentIds) {
        LoadNewEquipment(heroEquipmentIds());
    }
}

void EquipmentWindow::LoadNewEquipment(const std::vector<std::string>& eIds) {
    for (size_t i = 0; i < equipSlots.size(); ++i) {
        auto* image = equipSlots[i].get();
        if (!image) continue;
        auto e = i < eIds.size() ? Equipment::LoadFromResources(eIds[i]) : nullptr;
        image->sprite = e ? e->sprite : nullptr;
        image->gameObject()->SetActive(e && e->sprite);
    }
}

}  // namespace wexo::store
