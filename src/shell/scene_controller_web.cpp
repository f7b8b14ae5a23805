// What the page around the browser build calls in the game (web/wexo.js).
#include <emscripten.h>

#include "platform/services/log.h"
#include "shell/scene_controller.h"

// The page's visibilitychange: 1 when the game's tab became visible, 0 when it was hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void wexo_on_tab_switch(int tabIsActive) {
    wexo::platform::LogInfo(tabIsActive ? "Tab switch: the game's tab is active" : "Tab switch: the game's tab is hidden");
    if (auto* controller = wexo::shell::SceneController::instance) controller->OnTabSwitch(tabIsActive);
}
