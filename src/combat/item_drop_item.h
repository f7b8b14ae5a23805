#pragma once
// One picked-up item flying from the loot bag to its place in the inventory, where it is added.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform::ui {
class Image;
}

namespace wexo::combat {

class ItemDropItem : public platform::Behaviour {
public:
    static constexpr const char* kTemplate = "Inventory/SendItem";
    // Interface objects move in canvas units; a world unit of the flight is this many of them.
    static constexpr float kCanvasUnitsPerWorldUnit = 100;
    static constexpr float kArrivalDistance = 0.3f;  // world units

    float movementSpeed = 0.1f;  // world units per physics step
    bool isLoaded = false;
    platform::ui::Image* itemImage = nullptr;
    std::string itemId;
    platform::Vec2 destination;  // in the parent's local space (canvas units)

    void LoadAndSend(const std::string& newItemId, platform::Vec2 newDestination);
    // Where the item is, in the parent's local space.
    platform::Vec2 LocalPosition() const;
    void SetLocalPosition(platform::Vec2 local);

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool arrived_ = false;
};

}  // namespace wexo::combat
