/*
 * Creates interface objects with their rectangle set in one call, and sets the preferred size that
 * layout groups read.
 */
#include "compendium/panel_parts.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace wexo::compendium {

using namespace wexo::platform;

// With anchors (0,0) and (1,1), a centred pivot and a sizeDelta of (-20,-20), the object is 20
// units smaller than its parent each way, a margin of 10 on every side.
GameObject* Area(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                 Vec2 sizeDelta, Vec2 position) {
    GameObject* go = ui::CreateUiObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->anchoredPosition = position;
    return go;
}

ui::LayoutElement* Sized(GameObject* go, float preferredWidth, float preferredHeight) {
    // An existing element is reused, so a second call changes the size instead of adding another
    // component.
    auto* e = go->GetComponent<ui::LayoutElement>();
    if (!e) e = go->AddComponent<ui::LayoutElement>();
    e->preferredWidth = preferredWidth;
    e->preferredHeight = preferredHeight;
    return e;
}

}  // namespace wexo::compendium
