#include "crafting/craft_board_view.h"

#include <cmath>

#include "crafting/craft_board.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
constexpr float kPopTime = 0.5f;
}

void CraftBoardView::OnEnable() {
    if (!board) return;
    statusToken_ = board->onStatusChanged.Subscribe([this](bool lit) {
        bool preview = board->imageResult && board->imageResult->gameObject()->activeSelf();
        if (unknownResultMark) unknownResultMark->SetActive(lit && !preview);
    });
    craftedToken_ = board->onCrafted.Subscribe([this](CraftItemPtr) { popLeft_ = kPopTime; });
}

void CraftBoardView::OnDisable() {
    if (!board || !board->IsAlive()) return;
    board->onStatusChanged.Unsubscribe(statusToken_);
    board->onCrafted.Unsubscribe(craftedToken_);
}

void CraftBoardView::Update() {
    if (popLeft_ <= 0 || !resultWell) return;
    popLeft_ = std::max(0.0f, popLeft_ - Engine::Get().time.deltaTime);
    float t = 1 - popLeft_ / kPopTime;
    float s = 1 + 0.18f * std::sin(t * 3.14159265f);
    resultWell->localScale = {s, s};
}

}  // namespace wexo::crafting
