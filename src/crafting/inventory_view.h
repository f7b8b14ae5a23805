#pragma once
// What the inventory panel shows besides the bubbles themselves: the padlocks of permanent items not yet
// made, the hint of an empty grid, the grid scrolling to a bubble that just arrived, and a grid that
// never shows half a row: its viewport is cut to whole rows for the panel's height, and once nothing
// moves the list it settles on a row.
#include <vector>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class RectTransform;
class ScrollRect;
}

namespace wexo::crafting {

class InventoryItemManager;

class InventoryView : public platform::Behaviour {
public:
    struct Lock {
        InventoryItemManager* bubble = nullptr;
        platform::GameObject* icon = nullptr;
    };
    std::vector<Lock> locks;
    platform::GameObject* emptyHint = nullptr;
    platform::ui::ScrollRect* scrollRect = nullptr;
    // The scroll view's rectangle (anchored to the panel's top edge) and what else takes its height
    // (the scroll buttons' column); the room kept above and below it in the panel, in canvas units.
    platform::ui::RectTransform* viewport = nullptr;
    platform::ui::RectTransform* sameHeight = nullptr;
    float spaceAbove = 0, spaceBelow = 0;
    float rowPitch = 230, gridPadding = 10;  // one row with its spacing; the grid's top and bottom padding

    void Start() override;
    void LateUpdate() override;

    // The viewport height that shows whole rows in `available` canvas units (at least one row).
    static float WholeRowsHeight(float available, float rowPitch, float gridPadding);
    // Where a list scrolled to `y` (content units from the top) comes to rest inside the list: the next
    // row in the direction it last moved (down the list > 0, up < 0), or the nearest row when it was not
    // moving.
    static float RestingScroll(float y, float rowPitch, float maxScroll, int direction = 0);

private:
    void FitWholeRows();
    void SettleOnARow();
    float scrollToEndFor_ = 0;
    float lastY_ = 0, stillFor_ = 0;
    int direction_ = 0;
};

}  // namespace wexo::crafting
