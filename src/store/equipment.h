#pragma once
// Equipment: a store item that, while worn, augments every weapon the hero fires and can add hearts,
// change the hero's drag and bring bonus materials once a run. A data asset at "Equipment/<uniqueId>".
#include <memory>
#include <string>
#include <vector>

#include "store/store_item.h"

namespace wexo::store {

class Equipment : public StoreItem {
public:
    float sizeMultiplierMult = 1;
    float moveSpeedMult = 1;
    float knockBackMult = 1;
    float playerDamageAdd = 0;
    float playerDamageMult = 1;
    float cooldownMult = 1;
    float speedOfSwingMult = 1;
    float radiusMult = 1;
    float halfArcLengthMult = 1;
    float stabDistanceMult = 1;
    float stabSpeedMult = 1;
    float launchVelocityMult = 1;
    float linearDragMult = 1;
    float secondsToLiveMult = 1;
    float rotationSpeedMult = 1;
    float wexoDragMult = 1;
    int32_t heartsAdd = 0;
    std::vector<std::string> bonusMaterials;  // item ids

    EquipmentStatus GetItemStatus() const override;

    // The asset "Equipment/<id>", or null.
    static std::shared_ptr<Equipment> LoadFromResources(const std::string& equipmentId);
    // Every equipment asset, by file name.
    static std::vector<std::shared_ptr<Equipment>> LoadAll();
    // The worn equipment of the active record, in slot order; ids without an asset are skipped (logged).
    static std::vector<std::shared_ptr<Equipment>> LoadEquipped();
    static void RegisterAssetLoader();
    // The record from its asset's JSON (null when it is no object). Problems (bad values keep their
    // defaults) go to `problems` when given, else to the developer log.
    static std::shared_ptr<Equipment> FromJson(const nlohmann::ordered_json& j, std::string_view path,
                                                std::vector<std::string>* problems = nullptr);
};

}  // namespace wexo::store
