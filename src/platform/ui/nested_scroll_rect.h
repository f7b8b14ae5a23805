#pragma once
// A scroll view inside another one that scrolls the other way (a vertical list on a page that is dragged
// sideways): a drag that starts mostly along the axis this view does not scroll goes to the outer view.
#include "platform/ui/scroll_view.h"

namespace wexo::platform::ui {

class NestedScrollRect : public ScrollRect {
public:
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Whether the current drag was handed to the outer view.
    bool routedToParent() const { return static_cast<bool>(routed_); }

private:
    ScrollRect* Outer() const;
    Ref<ScrollRect> routed_;
};

}  // namespace wexo::platform::ui
