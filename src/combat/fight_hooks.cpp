/*
 * Holds the shared flow pointer, which a dying flow clears only if it is still the registered one.
 */
#include "combat/fight_hooks.h"

namespace wexo::combat {

FightFlow* FightFlow::instance = nullptr;

FightFlow::~FightFlow() {
    if (instance == this) instance = nullptr;
}

}  // namespace wexo::combat
