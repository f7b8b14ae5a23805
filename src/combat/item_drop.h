#pragma once
// A dropped item in the fight: it bursts out of the enemy that dropped it, drifts towards the hero while he
// is near (its magnet area) and is picked up when he touches it: the item joins the run's picked-up items,
// which the loot bag hands out in the next craft scene. Template "ItemDrop" (tag "ItemDrop"), with the
// magnet area "ItemDropMagnetizeArea" as a child.
#include <string>

#include "combat/fight_hooks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform {
class Rigidbody2D;
class SpriteRenderer;
}

namespace wexo::combat {

class ItemDrop : public platform::Behaviour, public Pickup {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    std::string itemId;
    platform::Rigidbody2D* rb2d = nullptr;
    float launchVelocity = 0;  // the burst's speed
    std::string itemPickupEvent;
    float smoothDampTime = 3.5f;
    platform::Vec2 currentSmoothDampVelocity;
    bool isMagnetising = false;

    // Places the drop, shows its item and bursts it off in a random direction.
    void LoadItem(platform::Vec2 position, const std::string& newItemId);
    void ToggleMagnetism(bool toggle) { isMagnetising = toggle; }
    void GetPickedUp() override;

    void Awake() override;
    void Update() override;

private:
    bool pickedUp_ = false;
};

// The trigger area around a drop that pulls it to the hero while he is inside.
class ItemDropMagnetizeArea : public platform::Behaviour {
public:
    ItemDrop* itemDropBehaviour = nullptr;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

// Registers the "ItemDrop" template with the current engine (again only if missing).
void RegisterItemDropTemplate();

// Moves `current` towards `target` as a critically damped spring that takes about `smoothTime` seconds,
// carrying its speed in `velocity`; never overshoots.
platform::Vec2 SmoothDamp(platform::Vec2 current, platform::Vec2 target, platform::Vec2& velocity, float smoothTime, float deltaTime);

}  // namespace wexo::combat
