#pragma once
// A hero skin: a store item whose nine pictures replace the hero's poses. A data asset at
// "PlayerSkins/<uniqueId>"; "Classic Wexo" is worn when nothing else is.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/store_item.h"

namespace wexo::store {

class PlayerSkin : public StoreItem {
public:
    static constexpr std::string_view DefaultSkin = "Classic Wexo";

    // Index into `sprites`.
    enum class SkinDirection : int32_t {
        LeftNeutral = 0,
        LeftBack = 1,
        LeftLunge = 2,
        UpNeutral = 3,
        UpBack = 4,
        UpLunge = 5,
        DownNeutral = 6,
        DownBack = 7,
        DownLunge = 8,
    };
    static constexpr int kDirectionCount = 9;
    static const char* DirectionName(SkinDirection d);

    std::array<platform::SpritePtr, kDirectionCount> sprites;

    platform::SpritePtr Sprite(SkinDirection d) const { return sprites[static_cast<int>(d)]; }
    EquipmentStatus GetItemStatus() const override;

    // The asset "PlayerSkins/<id>", else the default skin's asset (null only when that is missing too).
    static std::shared_ptr<PlayerSkin> LoadFromResources(const std::string& uniqueId);
    // Every skin asset, by file name.
    static std::vector<std::shared_ptr<PlayerSkin>> LoadAll();
    static void RegisterAssetLoader();
    // The record from its asset's JSON (null when it is no object). Problems (bad values keep their
    // defaults) go to `problems` when given, else to the developer log.
    static std::shared_ptr<PlayerSkin> FromJson(const nlohmann::ordered_json& j, std::string_view path,
                                                std::vector<std::string>* problems = nullptr);
};

}  // namespace wexo::store
