#pragma once
// The dialogue player's two audio players, addressed by audio event path. The music player takes the
// scene's music over: starting a song fades out whatever the scene controller was playing, and the new
// song becomes the scene's current music (so the next scene fades it out in turn).
#include <string>

#include "platform/audio/audio_system.h"

namespace wexo::dialogue {

class AudioPlayer {
public:
    // The clip to loop (music) — an audio event path.
    std::string clip;

    // Sound effects: the clip plays once.
    void PlayOneShot(const std::string& eventPath);
    // Music: (re)starts `clip` as the scene's music.
    void Play();
    // Music: stops the scene's music (fading out).
    void Stop();

    // What the player was last told: a song started and not stopped since. (Silent without a sound
    // device, but the state is the same.)
    bool isPlaying() const { return playing_; }
    // The clip last played once; empty before the first.
    const std::string& lastOneShot() const { return lastOneShot_; }

private:
    platform::audio::EventInstance instance_;
    bool playing_ = false;
    std::string lastOneShot_;
};

}  // namespace wexo::dialogue
