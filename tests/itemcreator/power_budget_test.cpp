// The power formula: each term, the size factor, effects, the per-cooldown figure and the defined edges.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/power_budget.h"
#include "item_creator_fixture.h"

namespace wexo::itemcreator {
namespace {

using combat::EffectType;
using combat::Weapon;
using combat::WeaponEffect;
using combat::WeaponType;

// Weights far apart, so each term shows in its own digits.
PowerBudgetTuning Tuning() {
    // With a whole number below 10 for each term, the weights put damage in the ones, movement in
    // the tens, knockback in the hundreds and reach in the thousands, so a wrong total shows which
    // term is off.
    PowerBudgetTuning t;
    t.powerBudgetDamageScoreMult = 1;
    t.powerBudgetMovementScoreMult = 10;
    t.powerBudgetKnockbackScoreMult = 100;
    t.powerBudgetUtilityScoreMult = 1000;
    t.powerBudgetSizeExponent = 1;
    t.powerBudgetStickInFirstHitMult = 2;
    return t;
}

// With the weights above this gives 1 * 1 + 2 * 10 + 3 * 100 + (4 + 1) * 1000 = 5321, the base
// that the melee rows below build on.
std::shared_ptr<Weapon> Melee() {
    auto w = std::make_shared<Weapon>();
    w->weaponType = WeaponType::MeleeSlash;
    w->playerDamage = 1, w->moveSpeed = 2, w->knockback = 3, w->radius = 4, w->stabDistance = 1;
    return w;
}
// Reach is 10 / 2 = 5, so the base is 5321 again. Velocity times the lifetime of 1 would give 10
// instead, which keeps the two reach rules apart while there is drag.
std::shared_ptr<Weapon> Projectile() {
    auto w = std::make_shared<Weapon>();
    w->weaponType = WeaponType::Projectile;
    w->playerDamage = 1, w->moveSpeed = 2, w->knockback = 3, w->launchVelocity = 10, w->linearDrag = 2, w->secondsToLive = 1;
    return w;
}
// Everything not set here keeps its default, and the Generated rows rely on that for a period of
// 0.5 s. A null spawn is allowed and adds nothing.
std::shared_ptr<WeaponEffect> Effect(EffectType type, std::shared_ptr<Weapon> spawn) {
    auto e = std::make_shared<WeaponEffect>();
    e->effectType = type;
    e->spawnWeapon = std::move(spawn);
    return e;
}
// A projectile of raw power 7 (damage only).
std::shared_ptr<Weapon> Seven() {
    auto w = std::make_shared<Weapon>();
    w->weaponType = WeaponType::Projectile;
    w->playerDamage = 7;
    return w;
}

TEST(PowerBudget, FormulaCases) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Weapon>()> make;
        // True asks for the raw power; false asks for the figure per second, which divides by the
        // cooldown.
        bool raw;
        int32_t expected;
    };
    // Two rows fix how repeats count. A weapon reached again through its own effect is skipped
    // (7), but one spawned by two sibling effects is added both times (7 + 7 + 7 = 21). A guard
    // that remembered every weapon seen would fail the second.
    const std::vector<Case> cases = {
        {"melee: damage + movement + knockback + reach (radius + stab)", Melee, true, 1 + 20 + 300 + 5000},
        {"size 2 with exponent 1 multiplies by 4", [] { auto w = Melee(); w->sizeMultiplier = 2; return w; }, true, 4 * 5321},
        {"projectile: reach is launch velocity over drag", Projectile, true, 1 + 20 + 300 + 5000},
        {"sticking multiplies the whole base, before the size",
         [] { auto w = Projectile(); w->stickInFirstHit = true; w->sizeMultiplier = 2; return w; }, true, 2 * 4 * 5321},
        {"no drag: reach is velocity times lifetime",
         [] { auto w = Projectile(); w->linearDrag = 0; w->secondsToLive = 0.5f; return w; }, true, 1 + 20 + 300 + 5000},
        {"a multiweapon scores 0 whatever it holds",
         [] { auto w = std::make_shared<Weapon>(); w->weaponType = WeaponType::Multiweapon; w->multiweapons = {Melee()};
              // The member and the effect's spawn are each worth 5321 raw, so a result of 0 shows
              // that neither is counted.
              w->weaponEffects = {Effect(EffectType::OnHit, Melee())}; return w; }, false, 0},
        {"each Timed, OnHit and OnDeath effect adds the raw power of what it spawns",
         [] { auto w = Seven(); w->weaponEffects = {Effect(EffectType::Timed, Seven()), Effect(EffectType::OnHit, Seven()),
                                                    Effect(EffectType::OnDeath, Seven()), Effect(EffectType::OnHit, nullptr)}; return w; },
         true, 28},
        {"a Generated effect within a swept lifetime of 1.2 s counts floor((1.2 - 0.5) / 0.5) = 1",
         [] { auto w = Melee(); w->halfArcLength = 30; w->speedOfSwing = 1; w->secondsToLive = 0;
              // secondsToLive is 0, so the whole 1.2 s comes from the swing. The period of 0.5 s
              // is taken off before dividing because the first generation waits for it.
              w->weaponEffects = {Effect(EffectType::Generated, Seven())}; return w; }, true, 5321 + 7},
        {"a first generation after the lifetime lowers the power",
         [] { auto w = Seven(); w->secondsToLive = 0.2f; auto e = Effect(EffectType::Generated, Seven()); e->timeUntilEffect = 1;
              // The delay and one period both come off the lifetime: floor((0.2 - 1 - 0.5) / 0.5)
              // = -3. The count is not held at zero, so the result is 7 - 21 = -14.
              w->weaponEffects = {e}; return w; }, true, 7 - 3 * 7},
        {"no swing speed: the lifetime is secondsToLive alone",
         [] { auto w = Seven(); w->weaponType = WeaponType::MeleeSlash; w->radius = 0; w->speedOfSwing = 0; w->secondsToLive = 2;
              // Starting immediately takes no first period off, so the count is 2 / 0.5 = 4. The
              // zero radius keeps reach out of the base of 7.
              auto e = Effect(EffectType::Generated, Seven()); e->startImmediately = true; w->weaponEffects = {e}; return w; },
         true, 7 + 4 * 7},
        {"a Generated effect without a period fires once a physics step",
         [] { auto w = Seven(); w->secondsToLive = 1; auto e = Effect(EffectType::Generated, Seven()); e->generationSpeed = 0;
              // One second holds 50 steps of 0.02 s, and the zero period is never used as a
              // divisor.
              w->weaponEffects = {e}; return w; }, true, 7 + 50 * 7},
        {"7 raw at a cooldown of 0.5 s is 14 a second", [] { auto w = Seven(); w->cooldown = 0.5f; return w; }, false, 14},
        {"a cooldown of 0 counts as 0.0001 s", Seven, false, 70000},
        {"a weapon that spawns itself counts once",
         [] { auto w = Seven(); w->weaponEffects = {Effect(EffectType::OnHit, w)}; return w; }, true, 7},
        {"a weapon spawned twice counts twice",
         [] { auto w = Seven(); auto s = Seven(); w->weaponEffects = {Effect(EffectType::OnHit, s), Effect(EffectType::OnDeath, s)}; return w; },
         true, 21},
        {"huge numbers saturate",
         [] { auto w = Seven(); w->playerDamage = std::numeric_limits<float>::max(); return w; }, true,
         std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        auto w = c.make();
        EXPECT_EQ(CalculatePower(*w, c.raw, Tuning()), c.expected) << c.what;
        // Cycles made above are broken again so nothing outlives the test.
        for (auto& e : w->weaponEffects) e->spawnWeapon.reset();
    }
}

// From either end the sum is 7 + 7 = 14: the other weapon is added, and the way back to the start
// adds nothing.
TEST(PowerBudget, AChainBackToTheMeasuredWeaponCountsItOnce) {
    auto a = Seven(), b = Seven();
    a->weaponEffects = {Effect(EffectType::OnHit, b)};
    b->weaponEffects = {Effect(EffectType::OnHit, a)};
    EXPECT_EQ(CalculatePower(*a, true, Tuning()), 14);
    EXPECT_EQ(CalculatePower(*b, true, Tuning()), 14);
    // The two weapons own each other through their effects, so cutting one link is enough to let
    // both be freed.
    a->weaponEffects[0]->spawnWeapon.reset();
}

class PowerCostTest : public fixtures::ItemCreatorTest {};

TEST_F(PowerCostTest, PowerCostIsMeasuredOncePerCopyWithTheAssetsWeights) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    float first = cw->PowerCost();
    EXPECT_EQ(first, static_cast<float>(CalculatePower(*cw->weapon, false, PowerBudgetTuning::Load())));
    EXPECT_GT(first, 0);
    EXPECT_LT(first, cw->powerBudget) << "the new-weapon template fits its own budget";
    // A fresh measurement would now come out higher, so an unchanged cost shows that the first
    // figure is kept for this copy.
    cw->weapon->playerDamage *= 10;
    EXPECT_EQ(cw->PowerCost(), first);
}

}  // namespace
}  // namespace wexo::itemcreator
