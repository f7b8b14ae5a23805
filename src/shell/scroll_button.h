#pragma once
// A button that scrolls a list while it is held: the step grows over the first five frames, and the hold
// ends by itself once the list is pulled past either end.
#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"

namespace wexo::shell {

enum class ScrollDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// Settings for the scroll button on the same object; they win over the button's own.
class ScrollButtonInfo : public platform::Behaviour {
public:
    platform::Ref<platform::ui::ScrollRect> scrollRect;
    ScrollDirection direction = ScrollDirection::Up;
    float scrollAmount = 0;
    float scrollAmountScaling = 1;
};

class ScrollButton : public platform::ui::Button {
public:
    platform::Ref<platform::ui::ScrollRect> scrollRect;
    ScrollDirection direction = ScrollDirection::Up;
    float scrollAmount = 0;
    float scrollAmountScaling = 1;
    float currentScrollAmount = 0;
    bool mouseDown = false;

    // How many entries the inventory lists (vertical steps are scaled by its rows). The inventory's count
    // by default; tests and other lists may set their own.
    static std::function<int()> inventoryItemCount;

    void Awake() override;
    void Update() override;
    void MouseDown();
    void MouseUp();
    // The pointer going down and up on the button hold and release it.
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    // How far one vertical step of `amount` moves the normalized position for `entries` inventory entries.
    static float VerticalStep(float amount, float scaling, int entries);

private:
    void ScrollVertical(float amount);
    void ScrollHorizontal(float amount);
};

}  // namespace wexo::shell
