#pragma once
// The test-firing stage's manager: gives the stage's hero a weapon and fires it to the right or in random
// directions, paced by the slot's cooldown. The item creator, the compendium and the weapon lab drive it.
#include <memory>

#include "combat/weapon.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::combat {

class MiniFightManager : public platform::Behaviour {
public:
    static MiniFightManager* instance;

    platform::Ref<platform::GameObject> testFightSceneTransform;  // where test shots are spawned
    std::shared_ptr<Weapon> testWeapon;  // not read
    platform::Vec2 playerOriginalPosition;
    bool isFiring = false;
    bool isRandomFiring = false;
    // Pulls the hero back to where he started (per unit of distance, per unit of mass); 0: he stays where
    // his lunges take him.
    float homeSpring = 0;

    void LoadNewWeapon(const std::shared_ptr<Weapon>& newWeapon);
    void ToggleFire(bool fire) { isFiring = fire; }
    void ToggleRandomFire(bool fire) { isRandomFiring = fire; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace wexo::combat
