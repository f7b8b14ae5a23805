// The shipped skins: every one wears all nine poses, the default and the courier's secret are there, and
// some are free for everyone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../crafting/catalogue_fixture.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "store/player_skin.h"

using namespace wexo;
using store::PlayerSkin;

namespace {

class ShippedSkins : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        platform::SetLogQuiet(true);
        // Two roots are searched, the assets in the source tree and those produced by the build.
        platform::AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "assets", fs::path(WEXO_BUILD_DIR) / "assets"});
    }
    // The store is one shared object, so its cache is emptied to keep these assets out of later
    // tests.
    void TearDown() override { platform::AssetStore::Get().ClearCache(); }
};

TEST_F(ShippedSkins, EverySkinHasNineDistinctPoses) {
    auto skins = PlayerSkin::LoadAll();
    // A minimum count keeps the loop below from passing on an empty list.
    ASSERT_GE(skins.size(), 6u);
    for (const auto& skin : skins) {
        // Poses are told apart by the address of the sprite, not by its pixels. Missing sprites
        // all count as one null entry, so two missing poses also bring the count below nine.
        std::set<const void*> pictures;
        for (int d = 0; d < PlayerSkin::kDirectionCount; ++d) {
            auto sprite = skin->sprites[d];
            EXPECT_TRUE(sprite) << skin->uniqueId << " lacks " << PlayerSkin::DirectionName(static_cast<PlayerSkin::SkinDirection>(d));
            pictures.insert(sprite.get());
        }
        EXPECT_EQ(pictures.size(), 9u) << skin->uniqueId << " repeats a pose";
        EXPECT_TRUE(skin->sprite) << skin->uniqueId << " has no icon";
        EXPECT_FALSE(skin->description.empty()) << skin->uniqueId;
        if (!skin->unlockConditions.empty()) {
            EXPECT_FALSE(skin->unlockDescription.empty()) << skin->uniqueId;
        }
    }
}

TEST_F(ShippedSkins, TheDefaultFreeSkinsAndTheCourierSecret) {
    auto classic = PlayerSkin::LoadFromResources(std::string(PlayerSkin::DefaultSkin));
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->uniqueId, PlayerSkin::DefaultSkin);

    int free = 0;
    // The condition adds 1 for a skin that costs no stars and has no unlock conditions, and 0
    // otherwise.
    for (const auto& skin : PlayerSkin::LoadAll()) free += skin->starCost == 0 && skin->unlockConditions.empty();
    EXPECT_GE(free, 2) << "the third shelf holds skins everyone may claim";

    auto courier = PlayerSkin::LoadFromResources(std::string(store::StoreItem::CourierWexo));
    ASSERT_TRUE(courier);
    ASSERT_EQ(courier->uniqueId, store::StoreItem::CourierWexo) << "not the fallback";
    progress::PlayerData record;
    // The status and SetFlag work on the active record, so the local one is made active for the
    // rest of this test. The same skin object then goes from Locked to Unlocked, which shows that
    // its status is worked out at each call and not stored at loading.
    fixtures::ActiveRecordScope scope(&record);
    EXPECT_EQ(courier->GetItemStatus(), store::StoreItem::EquipmentStatus::Locked) << "a new player has not found it";
    progress::PlayerData::SetFlag(progress::BoolFlags::MiscUnlockCourierWexo, true);
    EXPECT_EQ(courier->GetItemStatus(), store::StoreItem::EquipmentStatus::Unlocked);
}

}  // namespace
