// Dropped items in the real fight: the burst, the drift to a nearby hero, the pick-up into the record
// with its sound and counter, once.
#include <gtest/gtest.h>

#include "combat/fight_manager.h"
#include "combat/enemy_drops.h"
#include "combat/item_drop.h"
#include "combat/player.h"
#include "platform/audio/audio_system.h"
#include "platform/core/templates.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/label.h"
#include "progress/story_level_pack.h"
#include "../shell/main_menu_test_support.h"

using namespace wexo;
using combat::ItemDrop;

namespace {

// Boots the game into a fight and throws drops near the hero. BootFight has to come first in every
// test, because Drop places items relative to the hero it finds.
class ItemDropTest : public menutest::BootedGame {
protected:
    void BootFight() {
        progress::PlayerData data;
        data.runIsActive = true;
        // Gives the run a chapter and its first level, so the fight scene starts from a record
        // with a run under way.
        data.currentStoryLevelPackId = std::string(progress::StoryLevelPack::Chapter1Id);
        data.currentStoryLevelIndex = 0;
        Boot(data, "FightScene");
        hero = combat::Player::instance->gameObject();
    }
    // The offset is counted from where the hero stands at the time of the call. The answer is null
    // when the template gives no object or the object has no ItemDrop.
    ItemDrop* Drop(platform::Vec2 offset, const std::string& id) {
        auto* go = platform::Instantiate(combat::kItemDropTemplate);
        auto* drop = go ? go->GetComponent<ItemDrop>() : nullptr;
        if (drop) drop->LoadItem(hero->position() + offset, id);
        return drop;
    }
    platform::GameObject* hero = nullptr;
};

}  // namespace

TEST_F(ItemDropTest, ADropBurstsAtMostItsLaunchSpeedAndShowsItsItem) {
    BootFight();
    // Repeats the launch so the speed limit is checked on twenty separate bursts. They start six
    // units away on both axes, apart from the hero.
    for (int i = 0; i < 20; ++i) {
        ItemDrop* drop = Drop({6, 6}, "Plasma");
        ASSERT_NE(drop, nullptr);
        // The small allowance covers float rounding in the length of a velocity at full launch
        // speed.
        EXPECT_LE(drop->rb2d->velocity().Length(), drop->launchVelocity + 1e-4f);
        EXPECT_EQ(drop->itemId, "Plasma");
        ASSERT_TRUE(drop->spriteRenderer->sprite);
        EXPECT_EQ(drop->gameObject()->tag, "ItemDrop");
    }
}

TEST_F(ItemDropTest, ANearbyDropDriftsToTheHeroAndIsPickedUpOnce) {
    BootFight();
    ItemDrop* drop = Drop({2, 0}, "Plasma");
    drop->launchVelocity = 0;
    // LoadItem has already run inside Drop, so lowering launchVelocity alone would come too late
    // for the burst. Clearing the body's velocity leaves the magnet as what moves the item.
    drop->rb2d->SetVelocity({});
    // The drop destroys its object when it is picked up. The Ref then turns false, while the plain
    // drop pointer must not be used after the loop.
    platform::Ref<platform::GameObject> dropObject = drop->gameObject();
    Tick(3);
    EXPECT_TRUE(drop->isMagnetising) << "the hero stands in its magnet area";
    // Ends at the pick-up or after 120 ticks, so a drop that never arrives fails the next check
    // instead of hanging.
    for (int i = 0; i < 120 && dropObject; ++i) Tick();
    EXPECT_FALSE(dropObject) << "touched and picked up";
    EXPECT_EQ(record().itemsPickedUp, (std::vector<std::string>{"Plasma"}));
    EXPECT_EQ(combat::FightManager::instance->itemsPickedUp, 1);
    EXPECT_EQ(FindComponent<platform::ui::Label>("ItemsPickedUpText")->text, "1");
}

// Calls the pick-up directly, twice before any tick. The object may still be there for the second
// call, so the drop itself has to remember that it was taken; otherwise the record and the counter
// would both show two.
TEST_F(ItemDropTest, ADropTouchedWithoutItsMagnetIsStillPickedUpAndOnlyOnce) {
    BootFight();
    ItemDrop* drop = Drop({0, 0}, "Fire");
    drop->GetPickedUp();
    drop->GetPickedUp();  // body and trigger in one step
    Tick(2);
    EXPECT_EQ(record().itemsPickedUp, (std::vector<std::string>{"Fire"}));
    EXPECT_EQ(combat::FightManager::instance->itemsPickedUp, 1);
}
