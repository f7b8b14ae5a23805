// Every gameplay scene of the game, registered by name. One line a scene.
#include "shell/game_app.h"
#include "shell/scene_registry.h"

namespace wexo::shell {

void RegisterGameScenes() {
    RegisterMainMenuScene();
    RegisterCraftScene();
    dialogue::RegisterStoryIntroScene();
    RegisterWinnerIsYouScene();
    RegisterLoserIsYouScene();
    RegisterInterimFightScene();
}

}  // namespace wexo::shell
