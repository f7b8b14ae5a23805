#pragma once
// The game's built assets (templates, icons, catalogue weapons) with a temporary folder stacked over them for
// a test's own files, and a record made the active record for the test's length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/render/texture.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::fixtures {

class ItemCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        dir_ = std::filesystem::temp_directory_path() /
               ("wexo-itemcreator-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        roots_ = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets", dir_ / "assets"});
        platform::AssetStore::Get().ClearCache();
        progress::PlayerData::SetActiveRecord(&record);
    }
    void TearDown() override {
        progress::PlayerData::ClearActiveDataSource();
        platform::AssetStore::Get().SetRoots(roots_);
        platform::AssetStore::Get().ClearCache();
        std::filesystem::remove_all(dir_);
    }

    // A file of the test's own asset folder (it wins over the game's).
    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = dir_ / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        platform::AssetStore::Get().ClearCache();
    }
    void WriteIcon(const std::string& itemId, const platform::Image& image) {
        auto file = dir_ / "assets" / "ItemIcons" / (itemId + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(platform::SavePng(image, file.string()));
        platform::AssetStore::Get().ClearCache();
    }

    // A new custom weapon of the given type and name, stored live and serialized in the record.
    std::shared_ptr<itemcreator::CustomWeapon> Stored(const std::string& name,
                                                      combat::WeaponType type = combat::WeaponType::MeleeSlash) {
        auto cw = itemcreator::CustomWeapon::CreateNewCustomWeapon(type);
        cw->Name = cw->craftItem->fullName = cw->craftItem->shortName = name;
        cw->weapon->weaponType = type;
        if (type == combat::WeaponType::Multiweapon) cw->weapon->prefab.clear();
        if (type == combat::WeaponType::Projectile) cw->weapon->prefab = "Weapons/Projectile";
        record.SaveCustomWeapon(cw, true);
        return cw;
    }
    // A new custom effect that spawns `spawn`, stored in the record.
    std::shared_ptr<combat::WeaponEffect> StoredEffect(const std::string& name, std::shared_ptr<combat::Weapon> spawn,
                                                       combat::EffectType type = combat::EffectType::OnHit) {
        auto e = std::make_shared<combat::WeaponEffect>();
        e->InitWithNewGUID();
        e->name = e->GUID;
        e->effectName = name;
        e->effectType = type;
        e->spawnWeapon = std::move(spawn);
        record.SaveCustomWeaponEffect(e, true);
        return e;
    }
    bool Logged(const std::string& text) const { return platform::LogHistory().find(text) != std::string::npos; }

    progress::PlayerData record;
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> roots_;
};

// A square picture of one colour.
inline platform::Image SolidImage(int side, platform::Color c) {
    platform::Image img;
    img.width = img.height = side;
    img.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) img.Set(x, y, c);
    return img;
}

}  // namespace wexo::fixtures
