/*
 * Plays one-shot sounds by path and runs one music instance that it shares with the scene
 * controller when there is one.
 */
#include "dialogue/audio_player.h"

#include "shell/scene_controller.h"

namespace wexo::dialogue {

using namespace wexo::platform;

void AudioPlayer::PlayOneShot(const std::string& eventPath) {
    lastOneShot_ = eventPath;
    audio::Audio().PlayOneShot(eventPath);
}

void AudioPlayer::Play() {
    // Must precede the assignment below, which replaces the scene's instance and with it the
    // handle used to fade the old song.
    Stop();
    instance_ = audio::Audio().CreateInstance(clip);
    if (auto* sc = shell::SceneController::instance) sc->currentMusicEventInstance = instance_;
    instance_.Start();
    playing_ = true;
}

void AudioPlayer::Stop() {
    if (auto* sc = shell::SceneController::instance) sc->currentMusicEventInstance.Stop(audio::StopMode::AllowFadeOut);
    instance_.Stop(audio::StopMode::AllowFadeOut);
    playing_ = false;
}

}  // namespace wexo::dialogue
