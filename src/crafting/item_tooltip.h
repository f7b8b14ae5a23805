#pragma once
// Points at an item and it tells what it is: resting the pointer on an inventory bubble, a board half or
// an equip slot (or pressing and holding it on a touch screen) shows a card with the item's name and its
// description. Moving on, or starting a drag, hides it.
#include "crafting/craft_item.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Label;
}

namespace wexo::crafting {

class ItemTooltip : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> card;  // hidden until shown
    platform::Ref<platform::ui::Label> nameText;
    platform::Ref<platform::ui::Label> descriptionText;
    float restSeconds = 0.5f;  // how long the pointer rests (or a press is held) before the card shows

    void Update() override;

    // The item shown by the interface object under the pointer: a bubble's, or a filled slot's.
    static CraftItemPtr ItemAt(const platform::GameObject* hovered);
    CraftItemPtr shownItem() const { return shown_; }

private:
    void Hide();
    void ShowFor(const CraftItemPtr& item);
    CraftItemPtr under_, shown_;
    float rested_ = 0;
    platform::Vec2 lastPointer_;
};

}  // namespace wexo::crafting
