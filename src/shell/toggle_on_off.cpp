/*
 * Maps the current platform to one of five flags and, once at start, activates or deactivates the
 * object accordingly.
 */
#include "shell/toggle_on_off.h"

#include "platform/core/game_object.h"

namespace wexo::shell {

using platform::PlatformKind;

bool ToggleOnOff::ShownOn(PlatformKind kind) const {
    switch (kind) {
        case PlatformKind::Android: return android;
        case PlatformKind::IPhonePlayer: return ios;
        case PlatformKind::WebGLPlayer: return webgl;
        case PlatformKind::WindowsPlayer:
        case PlatformKind::OSXPlayer:
        case PlatformKind::LinuxPlayer: return standalone;
        // Every kind not named above follows the editor flag.
        default: return editor;
    }
}

void ToggleOnOff::Start() { gameObject()->SetActive(ShownOn(platform::CurrentPlatform())); }

}  // namespace wexo::shell
