/*
 * Copies the hero's position to the camera and the sound listener; without a hero both stay where
 * they are.
 */
#include "combat/camera_controller.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"

namespace wexo::combat {

void CameraController::LateUpdate() {
    platform::GameObject* hero = player.get();
    if (!hero) return;
    gameObject()->SetPosition(hero->position());
    platform::audio::Audio().SetListenerPosition(hero->position());
}

}  // namespace wexo::combat
