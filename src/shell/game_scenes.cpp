// Every gameplay scene of the game, registered by name. One line a scene.
#include "shell/game_app.h"
#include "platform/ui/ui_gallery_scene.h"
#include "shell/scene_registry.h"

namespace wexo::shell {

void RegisterGameScenes() {
    RegisterMainMenuScene();
    RegisterCraftScene();
    dialogue::RegisterStoryIntroScene();
    RegisterWinnerIsYouScene();
    RegisterLoserIsYouScene();
    combat::RegisterFightScene();
    combat::RegisterWeaponLabScene();
    itemcreator::RegisterItemCreationScene();
    platform::ui::RegisterUiGalleryScene();
}

}  // namespace wexo::shell
