#pragma once
// An item a dying enemy drops: it bursts out in a random direction, drifts to the hero while he is near
// (ItemDropMagnetizeArea) and is picked up when he touches it. The picked-up id waits in the record for
// the loot bag of the next craft scene.
#include <string>

#include "combat/fight_hooks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class Rigidbody2D;
class SpriteRenderer;
}

namespace wexo::combat {

inline constexpr const char* kItemDropTemplate = "ItemDrop";

class ItemDrop : public platform::Behaviour, public Pickup {
public:
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    std::string itemId;
    platform::Ref<platform::Rigidbody2D> rb2d;
    float launchVelocity = 3;
    std::string itemPickupEvent = "event:/Sound Effects/Fight/Pickup";
    float smoothDampTime = 3.5f;
    platform::Vec2 currentSmoothDampVelocity;
    bool isMagnetising = false;

    // Called by a dying enemy on a copy of the drop template.
    void LoadItem(platform::Vec2 position, const std::string& itemId);
    void ToggleMagnetism(bool toggle);
    void GetPickedUp() override;

    void Update() override;

private:
    bool pickedUp_ = false;
};

// The area around a drop in which the hero draws it to him.
class ItemDropMagnetizeArea : public platform::Behaviour {
public:
    platform::Ref<ItemDrop> itemDropBehaviour;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

// The drop template: tag "ItemDrop", its picture, a light body and the magnet area around it.
void RegisterItemDropTemplate();

}  // namespace wexo::combat
