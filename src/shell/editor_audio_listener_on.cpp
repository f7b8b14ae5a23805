/*
 * Enables the referenced listener at start; an empty reference does nothing.
 */
#include "shell/editor_audio_listener_on.h"

namespace wexo::shell {

void EditorAudioListenerOn::Start() {
    if (platform::Behaviour* l = audioListener.get()) l->SetEnabled(true);
}

}  // namespace wexo::shell
