#pragma once
// How strong a weapon is, as one integer: a weighted sum of its numbers, scaled by its size, plus the power
// of the weapons its effects spawn. Information only: nothing refuses a weapon for its power. The six
// weights are a data asset of the item creator, "ItemCreator/PowerBudgetTuning".
#include <cstdint>
#include <string_view>

namespace wexo::combat {
struct Weapon;
}

namespace wexo::itemcreator {

struct PowerBudgetTuning {
    static constexpr std::string_view kAssetPath = "ItemCreator/PowerBudgetTuning";

    float powerBudgetDamageScoreMult = 1;
    float powerBudgetMovementScoreMult = 1;
    float powerBudgetKnockbackScoreMult = 1;
    float powerBudgetUtilityScoreMult = 1;  // weight of the reach term
    float powerBudgetSizeExponent = 1;
    float powerBudgetStickInFirstHitMult = 1;

    // The asset's values; missing keys keep the defaults above, a missing asset is logged.
    static PowerBudgetTuning Load();
};

// The raw power (`calculateRawPower`) or the power per second of cooldown (cooldowns below 0.0001 s count
// as 0.0001 s). Multiweapons and unknown types score 0. Defined where the plain formula divides by zero: a
// melee weapon with speedOfSwing 0 counts its secondsToLive alone; a projectile with linearDrag 0 counts its
// reach as launchVelocity x secondsToLive; a Generated effect with generationSpeed 0 fires once per physics
// step. A spawned weapon that leads back to a weapon being measured adds nothing, so each weapon of a cycle
// counts once. Results saturate at the ends of the 32-bit range.
int32_t CalculatePower(const combat::Weapon& weapon, bool calculateRawPower, const PowerBudgetTuning& tuning);
int32_t CalculatePower(const combat::Weapon& weapon, bool calculateRawPower);

}  // namespace wexo::itemcreator
