/*
 * Places a vertical list inside a horizontally scrolling page and drags across the list in each
 * direction. After each drag the content offsets of both views show which one took it.
 */
#include "platform/ui/nested_scroll_rect.h"

#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

// A page dragged sideways holding a list that scrolls up and down: the drag's first direction decides
// which of the two moves.
TEST_F(UiTest, NestedScrollHandsSidewaysDragsToTheOuterView) {
    // Each drag also moves a little along the other axis, so the view that should stay still is
    // given a chance to move.
    struct Case {
        const char* name;
        Vec2 drag;
        bool outerMoves, innerMoves;
    };
    const Case cases[] = {
        {"sideways", {300, 20}, true, false},
        {"up and down", {15, -200}, false, true},
    };
    for (const auto& c : cases) {
        auto* outer = CreateScrollView("Page", root(), true, false);
        outer->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1200, 700});
        auto* outerContent = outer->content.get();
        outerContent->Stretch();
        auto* list = CreateUiObject("List", outerContent->gameObject());
        list->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {600, 500});
        // The rows object has no image, so this transparent one gives the list a graphic under the
        // pointer without hiding anything.
        list->AddComponent<Image>()->color = Color::Clear();
        list->AddComponent<RectMask2D>();
        auto* inner = list->AddComponent<NestedScrollRect>();
        inner->horizontal = false;
        auto* rows = CreateUiObject("Rows", list);
        auto* rowsRt = rows->GetComponent<RectTransform>();
        // Anchored along the top edge with no extra width, the rows are as wide as the list and
        // 2000 high, four times its 500.
        rowsRt->anchorMin = {0, 1};
        rowsRt->anchorMax = {1, 1};
        rowsRt->pivot = {0.5f, 1};
        rowsRt->sizeDelta = {0, 2000};
        inner->content = rowsRt;
        // Without limits nothing pulls the content back after the release, so an offset other than
        // 0 means that this view took the drag.
        inner->movementType = ScrollRect::MovementType::Unrestricted;
        outer->movementType = ScrollRect::MovementType::Unrestricted;
        Frame();

        Vec2 start = CenterOf(list);
        Drag(start, start + c.drag);
        EXPECT_EQ(outerContent->anchoredPosition.x != 0, c.outerMoves) << c.name;
        EXPECT_EQ(rowsRt->anchoredPosition.y != 0, c.innerMoves) << c.name;
        // The frame completes the removal, so the next case does not meet this page under its
        // pointer.
        Destroy(outer->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace wexo::platform::ui::testing
