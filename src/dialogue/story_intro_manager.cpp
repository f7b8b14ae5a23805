/*
 * A tap counter decides what each tap does, and a coroutine lowers the day picture's opacity step
 * by step. `animInProgress`, set before the coroutine starts and cleared when it ends, keeps taps
 * from counting in between.
 */
#include "dialogue/story_intro_manager.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "shell/scene_controller.h"

namespace wexo::dialogue {

using namespace wexo::platform;

void IntroManager::Start() { scenePhase = 0; }

void IntroManager::GoToNextPhase() {
    if (animInProgress) return;
    // Taps after the second still count up but match no phase, so they do nothing.
    int phase = scenePhase++;
    if (phase == 0) {
        animInProgress = true;
        StartCoroutine(Fade());
    } else if (phase == 1) {
        if (shell::SceneController::instance) shell::SceneController::instance->FadeAndLoadScene("FightScene");
    }
}

Routine IntroManager::Fade() {
    ui::CanvasGroup* day = dayCanvas.get();
    // A zero or negative speed would never finish; the day picture then simply goes.
    const float step = fadeSpeed > 0 ? fadeSpeed : 1.0f;
    while (day && day->alpha > 0) {
        day->alpha -= step;
        co_await WaitSeconds{0.01f};
        // Looked up again after each wait, as the canvas may be gone by then; the loop then ends
        // and taps are let through again.
        day = dayCanvas.get();
    }
    if (day && day->alpha < 0) day->alpha = 0;
    animInProgress = false;
}

}  // namespace wexo::dialogue
