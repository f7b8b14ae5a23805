#include "crafting/inventory_view.h"

#include <algorithm>
#include <cmath>

#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace wexo::crafting {

using namespace wexo::platform;

void InventoryView::Start() {
    if (auto* inv = InventoryManager::instance)
        inv->onBubbleArrived = [this](InventoryItemManager*) { scrollToEndFor_ = 0.4f; };
}

float InventoryView::WholeRowsHeight(float available, float pitch, float padding) {
    if (pitch <= 0) return available;
    int rows = std::max(1, static_cast<int>(std::floor((available - padding) / pitch)));
    // A few units short of the next row, whose outline would otherwise peek in along the bottom edge.
    return rows * pitch + padding - 3;
}

float InventoryView::RestingScroll(float y, float pitch, float maxScroll, int direction) {
    if (maxScroll <= 0 || pitch <= 0) return 0;
    float rows = y / pitch;
    // A whisker past a row is still that row, whichever way the list went.
    float row = std::fabs(rows - std::round(rows)) < 0.02f ? std::round(rows)
                : direction > 0                            ? std::ceil(rows)
                : direction < 0                            ? std::floor(rows)
                                                           : std::round(rows);
    return std::clamp(row * pitch, 0.0f, maxScroll);
}

void InventoryView::FitWholeRows() {
    if (!viewport || !viewport->gameObject()->parent()) return;
    auto* panel = ui::RectOf(viewport->gameObject()->parent());
    float available = panel->rect().h - spaceAbove - spaceBelow;
    float h = WholeRowsHeight(available, rowPitch, gridPadding);
    viewport->sizeDelta.y = h;
    if (sameHeight) sameHeight->sizeDelta.y = h;
}

void InventoryView::SettleOnARow() {
    ui::RectTransform* content = scrollRect ? scrollRect->content.get() : nullptr;
    if (!content || !viewport) return;
    float y = content->anchoredPosition.y;
    float dt = Engine::Get().time.deltaTime;
    // Only once nothing else has moved the list for a moment (a drag, the wheel, a held scroll button,
    // the spring at the ends, the glide to a new bubble).
    bool movedByOthers = std::fabs(y - lastY_) > 0.01f;
    if (movedByOthers) direction_ = y > lastY_ ? 1 : -1;
    stillFor_ = movedByOthers || scrollRect->isDragging() || scrollToEndFor_ > 0 ? 0 : stillFor_ + dt;
    if (stillFor_ >= 0.15f) {
        float maxScroll = content->rect().h - viewport->rect().h;
        float target = RestingScroll(y, rowPitch, maxScroll, direction_);
        if (std::fabs(target - y) > 0.01f) {
            y += (target - y) * std::min(1.0f, dt * 14);
            if (std::fabs(target - y) < 0.5f) y = target;
            content->anchoredPosition.y = y;
        } else {
            direction_ = 0;
        }
    }
    lastY_ = y;
}

void InventoryView::LateUpdate() {
    FitWholeRows();
    SettleOnARow();
    for (auto& lock : locks)
        if (lock.bubble && lock.icon) lock.icon->SetActive(!lock.bubble->IsUnlocked());
    if (emptyHint && InventoryManager::instance)
        emptyHint->SetActive(InventoryManager::instance->GetInventoryItemCount() == 0);
    // New bubbles go last: glide to the end of the list so the player sees it land.
    if (scrollToEndFor_ > 0 && scrollRect) {
        scrollToEndFor_ -= Engine::Get().time.deltaTime;
        float v = scrollRect->verticalNormalizedPosition();
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(v + (0.0f - v) * 0.35f);
        if (scrollToEndFor_ <= 0) scrollRect->SetVerticalNormalizedPosition(0);
    }
}

}  // namespace wexo::crafting
