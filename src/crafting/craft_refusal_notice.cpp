#include "crafting/craft_refusal_notice.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
constexpr const char* kRefusedEvent = "event:/Sound Effects/UI/Fail";
constexpr float kFadeSeconds = 0.4f;
constexpr float kAbovePointer = 110;  // screen pixels at the reference size: clear of the dragged picture
}  // namespace

void CraftRefusalNotice::OnEnable() {
    token_ = CraftRefusals::onRefused.Subscribe(
        [this](CraftRefusal r, CraftItemPtr item, CraftItemPtr other) { Show(r, item.get(), other.get()); });
}

void CraftRefusalNotice::OnDisable() { CraftRefusals::onRefused.Unsubscribe(token_); }

void CraftRefusalNotice::Show(CraftRefusal refusal, const CraftItem* item, const CraftItem* other) {
    GameObject* pill = notice.get();
    if (!pill) return;
    if (auto* label = text.get()) label->SetText(RefusalText(refusal, item, other));
    pill->SetActive(true);
    pill->SetAsLastSibling();
    if (auto* group = fade.get()) group->alpha = 1;
    left_ = showSeconds;
    audio::Audio().PlayOneShot(kRefusedEvent);

    // Where the player is looking: just above the pointer, kept inside the screen.
    auto* rt = pill->GetComponent<ui::RectTransform>();
    auto* canvas = ui::Canvas::Of(pill);
    if (!rt || !canvas) return;
    canvas->UpdateLayout();
    float scale = canvas->scaleFactor();
    Vec2 screen = ui::Canvas::ScreenSize();
    Vec2 half = rt->sizeDelta * (scale * 0.5f);
    Vec2 at = Input::pointerPosition() - Vec2{0, kAbovePointer * scale};
    at.x = std::clamp(at.x, half.x, std::max(half.x, screen.x - half.x));
    at.y = std::clamp(at.y, half.y, std::max(half.y, screen.y - half.y));
    rt->SetScreenPosition(at);
}

void CraftRefusalNotice::Update() {
    if (left_ <= 0) return;
    left_ -= Engine::Get().time.deltaTime;
    if (auto* group = fade.get()) group->alpha = std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f);
    if (left_ <= 0)
        if (GameObject* pill = notice.get()) pill->SetActive(false);
}

}  // namespace wexo::crafting
