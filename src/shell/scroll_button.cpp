/*
 * Turns a held pointer into a scroll step per frame. The pointer handlers set and clear mouseDown,
 * Update ramps currentScrollAmount and picks the axis and sign, and the two scroll methods move
 * the view and end the hold once it is past an end. Vertical steps shrink as the inventory grows,
 * so the list moves at a similar pace whatever its length.
 */
#include "shell/scroll_button.h"

#include <algorithm>

#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"

namespace wexo::shell {

using namespace wexo::platform;

std::function<int()> ScrollButton::inventoryItemCount = [] {
    auto* inv = crafting::InventoryManager::instance;
    return inv ? inv->GetInventoryItemCount() : 0;
};

void ScrollButton::Awake() {
    // Copies all four settings, so a value left at its default in the info component replaces the
    // button's own as well.
    if (auto* info = gameObject()->GetComponent<ScrollButtonInfo>()) {
        scrollRect = info->scrollRect;
        direction = info->direction;
        scrollAmount = info->scrollAmount;
        scrollAmountScaling = info->scrollAmountScaling;
    }
    Button::Awake();
}

void ScrollButton::MouseDown() {
    mouseDown = true;
    currentScrollAmount = 0;
}

void ScrollButton::MouseUp() { mouseDown = false; }

void ScrollButton::OnPointerDown(ui::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (IsInteractable()) MouseDown();
}

void ScrollButton::OnPointerUp(ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    // Released without asking IsInteractable, so a button disabled during the hold does not keep
    // scrolling after the pointer goes up.
    MouseUp();
}

float ScrollButton::VerticalStep(float amount, float scaling, int entries) {
    // Two columns of 230-unit rows plus the grid's margin.
    float rows = static_cast<float>(std::max(0, entries) / 2);
    // With 6 entries there are 3 rows and the divisor is 3 * 230 + 110 = 800; scaling 2 and amount
    // 4 then give a step of 0.01. The margin keeps the divisor above zero for an empty list.
    return scaling / (rows * 230.0f + 110.0f) * amount;
}

void ScrollButton::Update() {
    Button::Update();
    if (!mouseDown) return;
    // Ramps up by a fifth a frame; capped, so rounding never makes a sixth step overshoot.
    if (currentScrollAmount < scrollAmount) currentScrollAmount = std::min(scrollAmount, currentScrollAmount + scrollAmount / 5);
    switch (direction) {
        case ScrollDirection::Up: ScrollVertical(currentScrollAmount); break;
        case ScrollDirection::Down: ScrollVertical(-currentScrollAmount); break;
        case ScrollDirection::Left: ScrollHorizontal(currentScrollAmount); break;
        case ScrollDirection::Right: ScrollHorizontal(-currentScrollAmount); break;
    }
}

void ScrollButton::ScrollVertical(float amount) {
    ui::ScrollRect* view = scrollRect.get();
    if (!view) return;
    float pos = view->verticalNormalizedPosition();
    if (pos >= 1.05f || pos <= -0.05f) mouseDown = false;  // the hold ends, this frame still moves
    int entries = inventoryItemCount ? inventoryItemCount() : 0;
    view->SetVerticalNormalizedPosition(pos + VerticalStep(amount, scrollAmountScaling, entries));
}

void ScrollButton::ScrollHorizontal(float amount) {
    ui::ScrollRect* view = scrollRect.get();
    if (!view) return;
    float pos = view->horizontalNormalizedPosition();
    if (pos >= 1.05f || pos <= -0.05f) mouseDown = false;
    // Added as a plain fraction of the range, without scrollAmountScaling or the entry count.
    view->SetHorizontalNormalizedPosition(pos + amount);
}

}  // namespace wexo::shell
