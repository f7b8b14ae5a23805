/*
 * Cycles a label through zero to three dots, restarting from none whenever the component is
 * enabled.
 */
#include "online/loading_dots.h"

#include "platform/core/engine.h"
#include "platform/ui/label.h"

namespace wexo::online {

void LoadingDots::OnEnable() {
    elapsed_ = 0;
    if (auto* l = label.get()) l->SetText(text);
}

void LoadingDots::Update() {
    elapsed_ += platform::Engine::Get().time.unscaledDeltaTime;
    // At 0.35 seconds per dot, 1.0 second gives 2 dots and 1.4 seconds wraps to none.
    int dots = static_cast<int>(elapsed_ / secondsPerDot) % 4;
    if (auto* l = label.get()) l->SetText(text + std::string(static_cast<size_t>(dots), '.'));
}

}  // namespace wexo::online
