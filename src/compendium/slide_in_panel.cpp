/*
 * Keeps a sliding panel's pointer handling and content in step with its animator. AddSlideAnimator
 * builds the three states, and LateUpdate evaluates them, then reads "isActive" and whether the
 * motion has settled.
 */
#include "compendium/slide_in_panel.h"

#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"

namespace wexo::compendium {

using namespace wexo::platform;

void SlideInPanel::LateUpdate() {
    if (!animator) return;
    // The state machine first: a panel closed this frame is still sliding away, not gone.
    animator->Evaluate();
    bool shown = animator->GetBool("isActive");
    if (group) {
        group->blocksRaycasts = shown;
        group->interactable = shown;
    }
    if (content) {
        // Closing clears shown at once, but the content stays on until the slide out has settled;
        // otherwise it would vanish before moving.
        bool keep = shown || !animator->isSettled();
        if (content->activeSelf() != keep) content->SetActive(keep);
    }
}

ui::Animator* SlideInPanel::AddSlideAnimator(GameObject* panel, Vec2 hiddenOffset, float seconds) {
    auto* a = panel->AddComponent<ui::Animator>();
    a->AddState("Closed").Add(ui::Tween::PositionTo(hiddenOffset, 0)).Add(ui::Tween::AlphaTo(0, 0));
    a->AddState("Shown")
        .Add(ui::Tween::PositionTo({0, 0}, seconds).WithEase(ui::Tween::Ease::Out))
        .Add(ui::Tween::AlphaTo(1, seconds * 0.6f));
    a->AddState("Hiding")
        .Add(ui::Tween::PositionTo(hiddenOffset, seconds).WithEase(ui::Tween::Ease::InOut))
        .Add(ui::Tween::AlphaTo(0, seconds));
    a->AddTransition("*", "Shown", ui::Condition::IfBool("isActive", true));
    // Leaves only from Shown, so a panel that was never opened stays in Closed instead of playing
    // the slide out.
    a->AddTransition("Shown", "Hiding", ui::Condition::IfBool("isActive", false));
    return a;
}

}  // namespace wexo::compendium
