/*
 * Start remembers the caption's and card's own colours, and LateUpdate repaints from them when the
 * button's state differs from the one last shown.
 */
#include "shell/disabled_look.h"

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::shell {

using namespace wexo::platform;

namespace {
const Color kDisabledCard = Color::Rgb(128, 128, 136);
constexpr float kDisabledCaptionAlpha = 0.5f;
}  // namespace

void DisabledLook::Start() {
    if (auto* l = caption.get()) captionColor_ = l->color;
    if (auto* c = card.get()) cardColor_ = c->color;
    started_ = true;
    // Run at once so that a button disabled from the start is painted without waiting.
    LateUpdate();
}

void DisabledLook::LateUpdate() {
    if (!started_) return;
    auto* b = button.get();
    bool disabled = b && !b->IsInteractable();
    if (disabled != shownDisabled_) Show(disabled);
}

void DisabledLook::Show(bool disabled) {
    shownDisabled_ = disabled;
    // Scaled from the saved colour, so repeated switches do not add up: 0.8 gives 0.4 each time.
    if (auto* l = caption.get()) l->color = disabled ? captionColor_.WithAlpha(captionColor_.a * kDisabledCaptionAlpha) : captionColor_;
    if (auto* c = card.get()) c->color = disabled ? kDisabledCard.WithAlpha(cardColor_.a) : cardColor_;
}

}  // namespace wexo::shell
