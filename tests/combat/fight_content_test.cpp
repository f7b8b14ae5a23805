// The fight's content as shipped: the chapter's eleven enemy kinds play differently and each has its poses,
// hurt sound and drops; the seven status effects show their boxes and rims; a third of the weapons carry
// effects, and every kind of effect, spread and spread start is in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "combat/enemy_info.h"
#include "combat/item_package.h"
#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "crafting/catalogue.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

using namespace wexo;
using combat::EnemyInfo;
using combat::EnemyType;

namespace {

class FightContent : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // The built assets: the shipped files and the pictures made from assets-src.
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
    }
};

TEST_F(FightContent, TheChaptersEnemyKindsAreCompleteAndDistinct) {
    const char* kinds[] = {"Slime", "Bat", "Mouse", "Boar", "Bee", "Cactus", "Skeleton", "Octopus", "Ghost", "Golem", "DragonBoss"};
    std::set<EnemyType> types;
    std::set<std::string> pictures;
    std::set<std::tuple<float, float, float>> movement;
    int bossHealth = 0, mostOtherHealth = 0;
    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        auto e = EnemyInfo::LoadFromResources(k);
        ASSERT_TRUE(e);
        types.insert(e->enemyType);
        for (const auto& pose : {e->idle, e->moving, e->attacking}) {
            ASSERT_TRUE(pose);
            pictures.insert(pose->name);
        }
        EXPECT_EQ(e->sfxOnHit, std::string("event:/Sound Effects/Enemies/") + k + "/Hurt");
        EXPECT_EQ(e->enemyType == EnemyType::Ranged, e->projectile != nullptr);
        if (e->projectile) {
            EXPECT_GT(e->projectile->cooldown, 0);
        }
        ASSERT_FALSE(e->itemPackDropRates.empty());
        for (const auto& r : e->itemPackDropRates) EXPECT_TRUE(r.itemPack && !r.itemPack->potentialDrops.empty()) << r.itemPackName;
        // How far and how often it pushes itself: no two kinds move alike.
        movement.insert({e->movementForce / e->mass, e->movementCooldown, e->drag});
        int& top = std::string(k) == "DragonBoss" ? bossHealth : mostOtherHealth;
        top = std::max(top, e->health);
    }
    EXPECT_EQ(types.size(), 3u) << "Heavy, Light and Ranged";
    EXPECT_EQ(pictures.size(), 33u) << "three poses each, none shared";
    EXPECT_EQ(movement.size(), std::size(kinds));
    EXPECT_GT(bossHealth, 3 * mostOtherHealth) << "the boss is boss-grade";
}

TEST_F(FightContent, TheSevenStatusEffectsShowABoxAndARim) {
    std::set<std::string> pictures;
    for (const char* s : {"Stun", "Daze", "Slow", "Freeze", "Burn", "Scorch", "Poison"}) {
        SCOPED_TRACE(s);
        auto e = combat::StatusEffect::LoadFromResources(s);
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->effectImage);
        pictures.insert(e->effectImage->name);
        EXPECT_EQ(e->effectMaterial, "Materials/StatusOutline");
        EXPECT_GT(e->duration, 0);
    }
    EXPECT_EQ(pictures.size(), 7u);
}

TEST_F(FightContent, AThirdOfTheWeaponsCarryEffectsOfEveryKind) {
    auto catalogue = crafting::Catalogue::Load("items", "recipes");
    std::set<combat::EffectType> types;
    std::set<combat::SpreadType> spreads;
    std::set<combat::SpreadStart> starts;
    int weapons = 0, withEffects = 0;
    for (const auto& item : catalogue.items()) {
        auto w = combat::Weapon::LoadFromResources(item->itemId);
        ASSERT_TRUE(w) << item->itemId;
        ++weapons;
        withEffects += !w->weaponEffects.empty();
        for (const auto& e : w->weaponEffects) {
            ASSERT_TRUE(e);
            types.insert(e->effectType);
            spreads.insert(e->spreadType);
            starts.insert(e->spreadStart);
            if (e->spawnType == combat::SpawnType::Fixed) {
                EXPECT_TRUE(e->spawnWeapon) << e->name;
            }
        }
    }
    EXPECT_GE(withEffects * 3, weapons);
    EXPECT_EQ(types.size(), 4u);
    EXPECT_EQ(spreads.size(), 3u);
    EXPECT_EQ(starts.size(), 3u);
}

}  // namespace
