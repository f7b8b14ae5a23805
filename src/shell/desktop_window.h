#pragma once
// The desktop window's own rules: a smallest size below which the screens stop fitting, and F11 for full
// screen (read here, once a frame, so one press is one switch).
namespace wexo::platform {
class Renderer;
}

namespace wexo::shell {

inline constexpr int kMinimumWindowWidth = 800;
inline constexpr int kMinimumWindowHeight = 600;

void SetUpDesktopWindow(platform::Renderer& renderer);
void HandleWindowKeys(platform::Renderer& renderer);

}  // namespace wexo::shell
