#include "shell/desktop_window.h"

#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace wexo::shell {

void SetUpDesktopWindow(platform::Renderer& renderer) {
    renderer.SetMinimumWindowSize(kMinimumWindowWidth, kMinimumWindowHeight);
}

void HandleWindowKeys(platform::Renderer& renderer) {
    // The layout reads the renderer's size every frame, so it follows the new size by itself.
    if (platform::Input::GetKeyDown("f11")) renderer.ToggleFullscreen();
}

}  // namespace wexo::shell
