#pragma once
// The firing state of one of the hero's weapon slots.
#include <cstdint>
#include <limits>
#include <memory>

#include "combat/weapon.h"

namespace wexo::combat {

struct WeaponInstance {
    std::shared_ptr<Weapon> weapon;  // the slot's augmented weapon
    // Game time from which the slot may fire again; a new slot is ready at once.
    float cooldown = std::numeric_limits<float>::lowest();
    int32_t multiweaponOrderIndex = 0;  // next member of an Ordered multiweapon
};

}  // namespace wexo::combat
