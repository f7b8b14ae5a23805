#include "shell/scene_music_switch.h"

#include "platform/audio/audio_system.h"
#include "shell/scene_controller.h"

namespace wexo::shell {

using namespace wexo::platform;

void SceneMusicSwitch::Start() {
    if (playByDefault) StartMusic();
}

void SceneMusicSwitch::StartMusic() {
    audio::EventInstance music = audio::Audio().CreateInstance(sceneMusicEvent);
    if (SceneController* sc = SceneController::instance) {
        sc->currentMusicEventInstance.Stop(audio::StopMode::AllowFadeOut);
        sc->currentMusicEventInstance = music;
    }
    // Without a scene controller nothing keeps the instance; it plays on until it ends or all sound stops.
    music.Start();
}

}  // namespace wexo::shell
