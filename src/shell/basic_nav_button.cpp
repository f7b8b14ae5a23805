/*
 * Hands a scene change to the shared scene controller, which fades and loads; without one it logs
 * a warning and stays put.
 */
#include "shell/basic_nav_button.h"

#include "platform/services/log.h"
#include "shell/scene_controller.h"

namespace wexo::shell {

void BasicNavButton::GoToScene(const std::string& sceneName) {
    if (!SceneController::instance) {
        platform::LogWarning("BasicNavButton: no scene controller to switch to " + sceneName);
        return;
    }
    SceneController::instance->FadeAndLoadScene(sceneName);
}

}  // namespace wexo::shell
