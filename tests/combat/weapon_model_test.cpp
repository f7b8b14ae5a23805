// The weapon model: augmentation by equipment (arithmetic, ignoreAugmentations, cycles), the member of a
// multiweapon that fires, AllAtOnce volleys, clearing unused fields and what spawning does with bad data.
#include <gtest/gtest.h>

#include "combat/weapon_effect.h"
#include "combat/weapon_field_table.h"
#include "fight_fixture.h"
#include "store/equipment.h"

using namespace wexo;
using combat::MultiweaponType;
using combat::Weapon;
using combat::WeaponType;
using fixtures::MakeMultiweapon;
using fixtures::MakeWeapon;

namespace {

// Fields that set does not touch keep the defaults of Equipment. Unlike the optional adjustments
// elsewhere, set is called without a check, so an empty function would throw
// std::bad_function_call.
std::shared_ptr<store::Equipment> Gear(const std::function<void(store::Equipment&)>& set) {
    auto e = std::make_shared<store::Equipment>();
    set(*e);
    return e;
}

// The same gear is given twice, so each multiplier counts squared: radius 2 x 1.5 x 1.5 = 4.5 and
// cooldown 0.5 x 0.5 x 0.5 = 0.125. For the damage the order matters: adding first gives 4 and
// then 10, while multiplying first would give 3 and then 7.
TEST(Augmentation, AppliesEveryMultiplierInOrderAndTheDamageAdderFirst) {
    auto w = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) {
        w.playerDamage = 1;
        w.sizeMultiplier = 1, w.moveSpeed = 2, w.knockback = 3, w.cooldown = 0.5f, w.speedOfSwing = 4, w.radius = 2;
        w.halfArcLength = 50, w.stabDistance = 1, w.stabSpeed = 3, w.launchVelocity = 10, w.linearDrag = 1;
        w.secondsToLive = 1, w.rotationSpeed = 5, w.enemyDamage = 7, w.degreesRotated = 45, w.arcOffset = 30;
        w.spawnDistance = 0.5f;
    });
    auto both = Gear([](store::Equipment& e) {
        e.playerDamageAdd = 1, e.playerDamageMult = 2;
        e.sizeMultiplierMult = 1.5f, e.moveSpeedMult = 2, e.knockBackMult = 3, e.cooldownMult = 0.5f;
        e.speedOfSwingMult = 2, e.radiusMult = 1.5f, e.halfArcLengthMult = 0.5f, e.stabDistanceMult = 2;
        e.stabSpeedMult = 2, e.launchVelocityMult = 1.5f, e.linearDragMult = 0.5f, e.secondsToLiveMult = 2;
        // The drag multiplier and the hearts are set to conspicuous values on purpose. The
        // weapon's own drag must still come out as 1 x 0.5 x 0.5 = 0.25, from linearDragMult
        // alone.
        e.rotationSpeedMult = 3, e.wexoDragMult = 9, e.heartsAdd = 4;
    });
    // The pieces are applied one after another in list order, each working on the result of the
    // one before.
    auto a = Weapon::GetAugmentedWeapon(w, {both, both});
    EXPECT_FLOAT_EQ(a->playerDamage, 10) << "((1 + 1) x 2 + 1) x 2";
    struct {
        const char* field;
        float got, want;
    } cases[] = {
        {"sizeMultiplier", a->sizeMultiplier, 2.25f}, {"moveSpeed", a->moveSpeed, 8},
        {"knockback", a->knockback, 27},              {"cooldown", a->cooldown, 0.125f},
        {"speedOfSwing", a->speedOfSwing, 16},        {"radius", a->radius, 4.5f},
        {"halfArcLength", a->halfArcLength, 12.5f},   {"stabDistance", a->stabDistance, 4},
        {"stabSpeed", a->stabSpeed, 12},              {"launchVelocity", a->launchVelocity, 22.5f},
        {"linearDrag", a->linearDrag, 0.25f},         {"secondsToLive", a->secondsToLive, 4},
        {"rotationSpeed", a->rotationSpeed, 45},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.field;
    // Never augmented: hearts and drag are the hero's, these are the weapon's own look.
    EXPECT_EQ(a->enemyDamage, 7);
    EXPECT_EQ(a->degreesRotated, 45);
    EXPECT_EQ(a->arcOffset, 30);
    EXPECT_FLOAT_EQ(a->spawnDistance, 0.5f);
    EXPECT_FLOAT_EQ(w->playerDamage, 1) << "the original is untouched";
    EXPECT_FLOAT_EQ(w->radius, 2);
}

// Even without equipment the result is a new record, members included, so changing it cannot alter
// the weapon it was made from.
TEST(Augmentation, NoEquipmentGivesAnEqualCopy) {
    auto member = MakeWeapon(WeaponType::Projectile);
    auto w = MakeMultiweapon(MultiweaponType::Ordered, {member});
    auto a = Weapon::GetAugmentedWeapon(w, {});
    ASSERT_NE(a, w);
    for (const auto& f : combat::WeaponFieldTable()) {
        // The member list is left out because the copies are different objects and their pointers
        // would not compare equal. The single member is compared by its JSON below instead.
        if (f.type != combat::WeaponFieldType::WeaponList) {
            EXPECT_TRUE(f.read(*a) == f.read(*w)) << f.name;
        }
    }
    ASSERT_EQ(a->multiweapons.size(), 1u);
    EXPECT_NE(a->multiweapons[0], member) << "members are copies too";
    EXPECT_EQ(a->multiweapons[0]->ToJson(), member->ToJson());
}

// The flag keeps the outer cooldown at 1 instead of 3, but the walk still goes on into members and
// effects: the member's radius becomes 2 x 2 = 4 and the spawned projectile's velocity 10 x 2 =
// 20.
TEST(Augmentation, IgnoreAugmentationsProtectsOnlyTheWeaponsOwnNumbers) {
    auto member = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.radius = 2; });
    auto w = MakeMultiweapon(MultiweaponType::Ordered, {member});
    w->ignoreAugmentations = true;
    w->cooldown = 1;
    auto effect = std::make_shared<combat::WeaponEffect>();
    effect->spawnWeapon = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 10; });
    w->weaponEffects = {effect};
    auto a = Weapon::GetAugmentedWeapon(w, {Gear([](store::Equipment& e) {
        e.radiusMult = 2, e.cooldownMult = 3, e.launchVelocityMult = 2;
    })});
    EXPECT_FLOAT_EQ(a->cooldown, 1);
    EXPECT_FLOAT_EQ(a->multiweapons[0]->radius, 4);
    ASSERT_EQ(a->weaponEffects.size(), 1u);
    // The effect has to be a copy, because it now points to the augmented spawn weapon while the
    // original must go on spawning the one with velocity 10.
    EXPECT_NE(a->weaponEffects[0], effect);
    EXPECT_FLOAT_EQ(a->weaponEffects[0]->spawnWeapon->launchVelocity, 20) << "effects' spawn weapons follow their own flag";
    EXPECT_FLOAT_EQ(effect->spawnWeapon->launchVelocity, 10);
}

// Two circles are built: the firework reaches itself through its burst, and the chooser lists
// itself. The walk must stop at a record it has already met, or it would never end.
TEST(Augmentation, AWeaponThatReachesItselfIsAugmentedOnceAndTheWalkEnds) {
    // A firework whose burst spawns the firework again, and a random effect that lists itself.
    auto firework = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 10; });
    auto burst = std::make_shared<combat::WeaponEffect>();
    burst->spawnWeapon = firework;
    auto chooser = std::make_shared<combat::WeaponEffect>();
    chooser->spawnType = combat::SpawnType::Random;
    chooser->randomWeaponEffects = {burst, chooser};
    firework->weaponEffects = {burst, chooser};
    // Shared members are augmented once and shared.
    auto shard = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.launchVelocity = 5; });
    // One weapon in both slots is sharing, not a circle, and is expected to be handled differently
    // from the firework.
    auto pair = MakeMultiweapon(MultiweaponType::AllAtOnce, {shard, shard});

    auto gear = Gear([](store::Equipment& e) { e.launchVelocityMult = 2; });
    auto a = Weapon::GetAugmentedWeapon(firework, {gear});
    EXPECT_FLOAT_EQ(a->launchVelocity, 20);
    // The link back leads to the original firework, still at velocity 10, and not to the augmented
    // copy at 20. The same holds for the chooser's entry for itself on the next line.
    EXPECT_EQ(a->weaponEffects[0]->spawnWeapon, firework) << "met again: left as it is, not augmented twice";
    EXPECT_EQ(a->weaponEffects[1]->randomWeaponEffects[1], chooser);
    auto p = Weapon::GetAugmentedWeapon(pair, {gear});
    // Both slots get the same copy, and its velocity is 5 x 2 = 10. Augmenting once per slot would
    // have given 20.
    EXPECT_EQ(p->multiweapons[0], p->multiweapons[1]);
    EXPECT_FLOAT_EQ(p->multiweapons[0]->launchVelocity, 10);
    firework->weaponEffects.clear();  // the test's own cycle, undone so the records can go
    chooser->randomWeaponEffects.clear();
}

// PickMember takes the index by reference and moves it on in an ordered list, so the caller keeps
// the place between shots. The fourth pick wraps round to the first member.
TEST(MemberPick, OrderedCyclesRandomizedMayRepeatAllAtOnceFiresEveryone) {
    auto a = MakeWeapon(WeaponType::MeleeSlash), b = MakeWeapon(WeaponType::MeleeSlash), c = MakeWeapon(WeaponType::MeleeSlash);
    auto ordered = MakeMultiweapon(MultiweaponType::Ordered, {a, b, c});
    int32_t index = 0;
    std::vector<std::shared_ptr<Weapon>> fired;
    for (int i = 0; i < 4; ++i) fired.push_back(ordered->PickMember(index));
    EXPECT_EQ(fired, (std::vector<std::shared_ptr<Weapon>>{a, b, c, a}));
    index = 7;  // an index beyond the list (a shorter list now) starts at its remainder
    EXPECT_EQ(ordered->PickMember(index), b);

    auto bag = MakeMultiweapon(MultiweaponType::Randomized, {a, b});
    bool repeated = false;
    std::shared_ptr<Weapon> last;
    // If both members are equally likely, 39 comparisons without a repeat have a chance of 1 in 2
    // to the power of 39, so the check does not fail by bad luck. The first draw cannot count as a
    // repeat, since last is still null.
    for (int i = 0; i < 40; ++i) {
        auto m = bag->PickMember(index);
        ASSERT_TRUE(m == a || m == b);
        repeated = repeated || m == last;
        last = m;
    }
    EXPECT_TRUE(repeated);
    // Null stands for no single member to fire, either because all of them fire together or
    // because the list is empty. Callers have to expect it.
    EXPECT_EQ(MakeMultiweapon(MultiweaponType::AllAtOnce, {a})->PickMember(index), nullptr);
    EXPECT_EQ(MakeMultiweapon(MultiweaponType::Ordered, {})->PickMember(index), nullptr);
}

// Adds nothing to the fight fixture. These tests need its running scene because Load creates real
// objects, while the tests above work on weapon records alone.
class VolleyTest : public fixtures::FightTest {};

// A nested volley is unfolded at its place in the list, and a member listed twice spawns twice.
// The expected order is therefore slash, arrow, the inner volley's shield, and the arrow again.
TEST_F(VolleyTest, AllAtOnceSpawnsEveryMemberThroughItsOwnTemplateInListOrder) {
    auto slash = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.cooldown = 0.3f, w.moveSpeed = 2; });
    auto arrow = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.cooldown = 0.8f, w.moveSpeed = -1; });
    // The prefab path, not the weapon type, chooses the template: this projectile comes out named
    // and tagged "Block".
    auto shield = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.prefab = "Weapons/Block", w.cooldown = 0.5f; });
    auto inner = MakeMultiweapon(MultiweaponType::AllAtOnce, {shield});
    auto volley = MakeMultiweapon(MultiweaponType::AllAtOnce, {slash, arrow, inner, arrow});
    volley->multiweapons.push_back(volley);  // lists itself: fired once, not for ever
    EXPECT_FLOAT_EQ(volley->ShotCooldown(), 0.8f) << "the longest member cooldown";
    // The arrow counts twice because it is listed twice, the shield adds 0, and the total is 0.
    // The volley's entry for itself contributes nothing.
    EXPECT_FLOAT_EQ(volley->ShotMoveSpeed(), 2 - 1 + 0 - 1) << "the members' pushes summed";

    auto hero = platform::GameObject::Create("Hero");
    hero->tag = "Player";
    auto spawned = volley->Load({0, 0}, {1, 0}, hero, false);
    std::vector<std::string> names;
    for (auto* g : spawned) names.push_back(g->name + ":" + g->tag);
    EXPECT_EQ(names, (std::vector<std::string>{"Slash:Slash", "Projectile:Projectile", "Block:Block", "Projectile:Projectile"}));
    // Takes the volley out of its own list, so that no shared_ptr circle keeps it alive after the
    // test.
    volley->multiweapons.pop_back();
}

// An ordered multiweapon cannot be loaded itself: one of its members has to be picked first and
// loaded instead. Both failures return an empty list and leave a log line, so a caller can go on.
TEST_F(VolleyTest, WhatCannotBeSpawnedIsLoggedAndSkipped) {
    auto ordered = MakeMultiweapon(MultiweaponType::Ordered, {MakeWeapon(WeaponType::MeleeSlash)});
    EXPECT_TRUE(ordered->Load({0, 0}, {1, 0}, nullptr, false).empty());
    EXPECT_NE(platform::LogHistory().find("Weapon type not implemented."), std::string::npos);
    auto nowhere = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.prefab = "Weapons/Catapult"; });
    EXPECT_TRUE(nowhere->Load({0, 0}, {1, 0}, nullptr, false).empty());
    EXPECT_NE(platform::LogHistory().find("no template \"Weapons/Catapult\""), std::string::npos);
}

// What is cleared depends on the type. A multiweapon loses its prefab and effects but keeps its
// members, while a slash loses its members and keeps the prefab that MakeWeapon gave it.
TEST(ClearUnusedProperties, EmptiesWhatTheTypeDoesNotUse) {
    auto multi = MakeMultiweapon(MultiweaponType::Ordered, {MakeWeapon(WeaponType::MeleeSlash)});
    multi->prefab = "Slash";
    multi->weaponEffects = {std::make_shared<combat::WeaponEffect>()};
    multi->ClearUnusedProperties();
    EXPECT_EQ(multi->prefab, "");
    EXPECT_TRUE(multi->weaponEffects.empty());
    EXPECT_EQ(multi->multiweapons.size(), 1u);
    auto slash = MakeWeapon(WeaponType::MeleeSlash);
    slash->multiweapons = {MakeWeapon(WeaponType::Projectile)};
    slash->ClearUnusedProperties();
    EXPECT_TRUE(slash->multiweapons.empty());
    EXPECT_EQ(slash->prefab, "Slash");
}

}  // namespace
