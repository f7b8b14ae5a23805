/*
 * Listens to the board and animates its result well. A status change only switches the question
 * mark, while a craft starts two independent timers that Update advances: popLeft_ counts down for
 * the well's pop, and flightTime_ counts up for the picture on its way to the inventory. At most
 * one picture flies at a time, and a new craft replaces it.
 */
#include "crafting/craft_board_view.h"

#include <cmath>

#include "crafting/craft_board.h"
#include "crafting/inventory_drag_drop.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
// Both times are in seconds, as they are measured against deltaTime.
constexpr float kPopTime = 0.5f;
constexpr float kFlightTime = 0.55f;
}

void CraftBoardView::OnEnable() {
    if (!board) return;
    statusToken_ = board->onStatusChanged.Subscribe([this](bool lit) {
        // The board sets the preview's active state before it raises this event, so the value read
        // here belongs to the same pair as lit.
        bool preview = board->imageResult && board->imageResult->gameObject()->activeSelf();
        if (unknownResultMark) unknownResultMark->SetActive(lit && !preview);
    });
    craftedToken_ = board->onCrafted.Subscribe([this](CraftItemPtr item) {
        popLeft_ = kPopTime;
        if (item) StartFlight(item->itemId);
    });
}

void CraftBoardView::OnDisable() {
    if (!board || !board->IsAlive()) return;
    board->onStatusChanged.Unsubscribe(statusToken_);
    board->onCrafted.Unsubscribe(craftedToken_);
}

// The target is the item's element bubble, else its permanent one, else the last bubble in the
// list. Without a target or a well position nothing starts, and a flight already under way goes
// on.
void CraftBoardView::StartFlight(const std::string& itemId) {
    auto* inv = InventoryManager::instance;
    if (!inv || !resultWell) return;
    GameObject* target = nullptr;
    if (auto* ele = inv->FindElementBubble(itemId))
        target = ele->gameObject();
    else if (auto* perma = inv->FindPermaBubble(itemId))
        target = perma->gameObject();
    else if (!inv->itemManagers.empty() && inv->itemManagers.back())
        target = inv->itemManagers.back()->gameObject();
    auto from = ui::ScreenRectOf(resultWell);
    if (!target || !from) return;
    if (flight_) Destroy(flight_.get());
    GameObject* go = Instantiate(InventoryDragDrop::kDragObjectTemplate, inv->dragWindow);
    if (!go) return;
    GameObject* iconObject = go->FindDeep("Icon");
    if (auto* image = iconObject ? iconObject->GetComponent<ui::Image>() : nullptr)
        image->sprite = CraftItem::LoadSpriteFromResources(itemId);
    // The flying copy must not catch the pointer, or its names would turn up among the hits that
    // decide where a drag lands.
    for (auto* g : go->GetComponentsInChildren<ui::Graphic>(true)) g->raycastTarget = false;
    flight_ = go;
    flightTarget_ = target;
    flightFrom_ = from->Center();
    flightTime_ = 0;
    if (auto* rt = go->GetComponent<ui::RectTransform>()) rt->SetScreenPosition(flightFrom_);
}

void CraftBoardView::Update() {
    if (GameObject* go = flight_.get()) {
        flightTime_ += Engine::Get().time.deltaTime;
        float t = std::min(1.0f, flightTime_ / kFlightTime);
        // Eases in and out: t = 0.25 gives about 0.16, t = 0.5 gives 0.5, t = 1 gives 1.
        float e = t * t * (3 - 2 * t);
        // Measured anew each frame, so the flight follows a bubble that moves and ends early if
        // the bubble is gone.
        auto to = flightTarget_ ? ui::ScreenRectOf(flightTarget_.get()) : std::nullopt;
        if (!to || t >= 1) {
            Destroy(go);
            flight_.reset();
        } else if (auto* rt = go->GetComponent<ui::RectTransform>()) {
            Vec2 p = flightFrom_ + (to->Center() - flightFrom_) * e;
            p.y -= std::sin(t * 3.14159265f) * 60;  // a little arc
            rt->SetScreenPosition(p);
            float s = 1.0f - 0.35f * e;
            go->localScale = {s, s};
        }
    }
    if (popLeft_ <= 0 || !resultWell) return;
    // Stopping at exactly 0 gives a last frame with t = 1, where the sine is practically 0 and the
    // well returns to scale 1. Halfway, at 0.25 s left, the scale peaks at 1.18.
    popLeft_ = std::max(0.0f, popLeft_ - Engine::Get().time.deltaTime);
    float t = 1 - popLeft_ / kPopTime;
    float s = 1 + 0.18f * std::sin(t * 3.14159265f);
    resultWell->localScale = {s, s};
}

}  // namespace wexo::crafting
