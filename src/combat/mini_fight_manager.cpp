/*
 * Drives the stage's hero through Player::instance, so each method first checks that a hero
 * exists. The weapon goes into slot 0, Update asks for a shot every frame while a flag is set, and
 * FixedUpdate applies the homing force in the physics step.
 */
#include "combat/mini_fight_manager.h"

#include <cmath>

#include "combat/player.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/singleton.h"

namespace wexo::combat {

using namespace wexo::platform;

MiniFightManager* MiniFightManager::instance = nullptr;

void MiniFightManager::Awake() { ClaimSingleton(instance, this); }
void MiniFightManager::OnDestroy() { ReleaseSingleton(instance, this); }

void MiniFightManager::Start() {
    if (Player::instance) playerOriginalPosition = Player::instance->gameObject()->position();
}

void MiniFightManager::LoadNewWeapon(const std::shared_ptr<Weapon>& newWeapon) {
    testWeapon = newWeapon;
    if (!Player::instance) return;
    Player::instance->LoadNewWeapon(newWeapon, 0);
    // Selecting is what lets UseItem fire at all: the hero's current index starts at -1.
    Player::instance->SelectWeapon(0);
}

void MiniFightManager::Update() {
    if (instance != this || !Player::instance) return;
    Player& hero = *Player::instance;
    Vec2 at = hero.gameObject()->position();
    if (isFiring) {
        hero.UseItem(at + Vec2{1, 0});
    } else if (isRandomFiring) {
        float angle = 2 * 3.14159265f * Random::value();
        hero.UseItem(at + Vec2{std::cos(angle), std::sin(angle)});
    }
}

}  // namespace wexo::combat

namespace wexo::combat {

void MiniFightManager::FixedUpdate() {
    if (instance != this || homeSpring <= 0 || !Player::instance || !Player::instance->rb2d) return;
    platform::Rigidbody2D& body = *Player::instance->rb2d;
    // The body's mass cancels out: homeSpring 4 at distance 2 accelerates him by 8, however heavy
    // he is.
    body.AddForce((playerOriginalPosition - body.position()) * (homeSpring * body.mass()));
}

}  // namespace wexo::combat
