// "WeaponLab": the test-firing stage on a screen of its own, with the weapon picker, the fire and
// random-fire toggles, the stage's slot box, a target dummy and a row under the stage to spawn enemies of any
// kind, and a way back to the main menu.
#include "combat/fight_prefabs.h"
#include "combat/mini_fight_manager.h"
#include "combat/weapon_box_manager.h"
#include "combat/weapon_lab.h"
#include "combat/weapon_lab_enemies.h"
#include "combat/weapon_lab_screen.h"
#include "crafting/craft_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/dropdown_type_ahead.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "shell/main_menu_widgets.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// The order follows what each part needs. The slot box comes before the stage, which takes it as
// an option; the enemy row and the toggles come after, as their callbacks hold the stage's manager
// and enemies. The screen behaviour is added near the end, when the widgets it drives exist.
void BuildWeaponLab(Scene&) {
    // WeaponLabScreen fills its picker from CraftManager::instance and gives up when there is
    // none, so the scene brings its own.
    GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();

    auto* canvas = GameObject::Create("WeaponLabCanvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<shell::SceneMusicSwitch>()->sceneMusicEvent = "event:/Music/Craft";
    widgets::Fill(canvas, "Background")->AddComponent<ui::Image>()->color = theme::kBackdrop;
    auto* title = widgets::Text(canvas, "TitleText", "Weapon Lab", theme::kTextTitle, theme::kTextLight,
                                TextAnchor::MiddleLeft, {0, 1}, {800, 90}, {48, -36});
    title->bold = true;

    auto* frame = widgets::Box(canvas, "StageFrame", {0, 0.5f}, {1296, 736}, {40, -40});
    widgets::Card(frame, theme::kPanelDark, theme::kRadiusLarge);
    // An inset of 8 on each side turns the 1296 by 736 frame into 1280 by 720, the same 16:9 shape
    // as the stage's 960 by 540 picture, so the image is not stretched out of proportion.
    auto* stageArea = widgets::Fill(frame, "StageArea", 8);

    auto* side = widgets::Box(canvas, "SidePanel", {1, 0.5f}, {540, 960}, {-40, -20});
    widgets::Card(side, theme::kPanel, theme::kRadiusLarge);
    widgets::Text(side, "PickerCaption", "Weapon", theme::kTextSmall, theme::kTextMuted, TextAnchor::MiddleLeft,
                  {0.5f, 1}, {460, 40}, {0, -50});
    // Created empty, like the enemy picker further down; WeaponLabScreen::Start adds the options
    // to both.
    ui::Dropdown* picker = ui::CreateDropdown("WeaponPicker", side);
    widgets::RectOf(picker->gameObject())->Place({0.5f, 1}, {460, 76}, {0, -110});
    picker->visibleItems = 8;
    picker->gameObject()->AddComponent<ui::DropdownTypeAhead>();

    // Made before the stage so that Build can give it to the hero. Without it, Build would make a
    // hidden box and this panel would not show the weapon or its cooldown.
    WeaponBoxManager* box = MakeWeaponBox(side, 0, "");
    widgets::RectOf(box->gameObject())->Place({0.5f, 1}, {150, 150}, {0, -220});
    box->hotkeyButton->SetActive(false);

    // Named options must follow the order of their declaration in WeaponLabOptions. Those left out
    // keep their defaults, so the stage stands at (0, -500), away from other objects.
    WeaponLab lab = WeaponLab::Build({.slotBox = box, .withEnemies = true});
    lab.ShowIn(stageArea);

    // Under the stage: which enemy to try the weapon on, and what the dummy has taken.
    auto* enemyRow = widgets::Box(canvas, "EnemyRow", {0, 0}, {1296, 96}, {40, 18});
    ui::Dropdown* enemyPicker = ui::CreateDropdown("EnemyPicker", enemyRow);
    widgets::RectOf(enemyPicker->gameObject())->Place({0, 0.5f}, {360, 76});
    enemyPicker->visibleItems = 6;
    enemyPicker->gameObject()->AddComponent<ui::DropdownTypeAhead>();
    // The callback holds the canvas because WeaponLabScreen is only added to it further down. The
    // screen is looked up at each press, and a press without one does nothing.
    widgets::MakeButton(enemyRow, "SpawnEnemyButton", "Spawn enemy", theme::kPrimary, {0, 0.5f}, {250, 76}, {380, 0},
                        [c = Ref<GameObject>(canvas)] {
                            if (auto* s = c ? c->GetComponent<WeaponLabScreen>() : nullptr) s->SpawnPickedEnemy();
                        });
    // Held as a Ref, so a press after the stage is gone does nothing instead of reaching a
    // destroyed object. The toggles below hold the manager in the same way.
    widgets::MakeButton(enemyRow, "ClearEnemiesButton", "Clear", theme::kSecondary, {0, 0.5f}, {150, 76}, {650, 0},
                        [enemies = Ref<LabEnemies>(lab.enemies)] {
                            if (enemies) enemies->ClearEnemies();
                        });
    auto* readout = widgets::Text(enemyRow, "TargetDummyText", "", theme::kTextSmall, theme::kTextLight, TextAnchor::MiddleLeft,
                                  {0, 0.5f}, {470, 76}, {820, 0});
    // Build made the dummy before this label existed and gave it none, so the two are joined here.
    // The text stays empty until the dummy next writes its tally. Both pointers are tested because
    // the dummy is null when its enemy could not be spawned.
    if (lab.enemies && lab.enemies->dummy) lab.enemies->dummy->readout = readout;

    // This toggle and the next only pass their state on, and neither changes the other here. What
    // happens with both on is decided by the manager.
    widgets::MakeToggle(side, "FireToggle", "Fire to the right", {0.5f, 1}, {460, 64}, {0, -400},
                                           [m = Ref<MiniFightManager>(lab.manager)](bool on) {
                                               if (m) m->ToggleFire(on);
                                           });
    widgets::MakeToggle(side, "RandomFireToggle", "Fire at random", {0.5f, 1}, {460, 64},
                                             {0, -480}, [m = Ref<MiniFightManager>(lab.manager)](bool on) {
                                                 if (m) m->ToggleRandomFire(on);
                                             });
    // The text includes the weapon's own description, whose length varies, so it wraps inside the
    // 460 wide column.
    auto* about = widgets::Text(side, "WeaponDescription", "", theme::kTextSmall, theme::kText, TextAnchor::UpperLeft,
                                {0.5f, 1}, {460, 250}, {0, -580});
    about->wordWrap = true;

    // The fields must be filled before the behaviour's Start runs: without weaponPicker it returns
    // at once and leaves both pickers empty.
    auto* screen = canvas->AddComponent<WeaponLabScreen>();
    screen->weaponPicker = picker;
    screen->weaponDescription = about;
    screen->manager = lab.manager;
    screen->enemyPicker = enemyPicker;
    screen->enemies = lab.enemies;

    // The controller is read at the press, not when the scene is built, and without one the button
    // does nothing.
    widgets::MakeButton(side, "BackButton", "Back", theme::kSecondary, {0.5f, 0}, {300, 96}, {0, 70}, [] {
        if (shell::SceneController::instance) shell::SceneController::instance->FadeAndLoadScene("MainMenu");
    });
}

}  // namespace

// Hands over the build function without calling it. It has to run before anything asks for the
// scene by the name "WeaponLab".
void RegisterWeaponLabScene() { Engine::Get().scenes.RegisterScene("WeaponLab", BuildWeaponLab); }

}  // namespace wexo::combat
