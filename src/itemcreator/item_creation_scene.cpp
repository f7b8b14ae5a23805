// "ItemCreationScene": the atelier and the editing view with its tabs, the test-firing stage, the windows of
// the tabs and the atelier, and, on top, the compendium lists the item slots pick from.
#include "combat/player.h"
#include "combat/weapon_lab.h"
#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_panels.h"
#include "crafting/craft_manager.h"
#include "itemcreator/creator_widgets.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace widgets = shell::widgets;

namespace {

// The first text of each pair is the name of a tab's window, spelled exactly as in the tab windows
// collected below, and the pairs follow the same order.
const std::vector<TabTooltip> kTabTooltips = {
    {"Basic", "Start by choosing your weapon type and name!"},
    {"Weapon Stats_Melee", "Tune the swing: damage, reach, arc and speed. Hover a row to learn what it does."},
    {"Weapon Stats_Projectile", "Tune the shot: damage, speed, drag and lifetime. Hover a row to learn what it does."},
    {"Weapon Stats_Multiweapon", "Choose how the members fire; pick the members on the Members tab."},
    {"Art", "Add item icons, then drag, turn, resize and stack them into your weapon's picture."},
    {"Recipes", "Pick two items that make nothing yet: crafting them will give your weapon."},
    {"Effects", "Effects spawn more weapons: a burst on a hit, a trail, a blast at the end."},
    {"Multiweapon", "Pick the weapons your multiweapon fires."},
};

// Templates are registered before anything is built. Then come the managers and the lab, whose
// hero supplies the preview body, and after them the canvas from back to front: background,
// atelier, editing view, windows, and the compendium lists last.
void BuildItemCreationScene(Scene&) {
    compendium::RegisterCompendiumTemplates();
    RegisterItemCreatorTemplates();
    GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();

    Engine::BuildScope build;
    // One object carries the managers: the builders of the art, recipe, effects and multiweapon
    // tabs get it as a parameter to work with, as the effects tab does by adding its own manager
    // to it.
    auto* managers = GameObject::Create("ItemCreatorManager");
    auto* shell = managers->AddComponent<ItemCreatorManager>();
    auto* ui = managers->AddComponent<ItemCreatorUIManager>();
    ui->tabTooltips = kTabTooltips;

    combat::WeaponLab lab = combat::WeaponLab::Build();
    // Stays null when the lab has no hero; the windows are built all the same, and their sound
    // rows just hold no body.
    auto* previewBody = lab.hero ? lab.hero->gameObject()->GetComponent<Rigidbody2D>() : nullptr;

    auto* canvas = GameObject::Create("ItemCreatorCanvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<shell::SceneMusicSwitch>()->sceneMusicEvent = "event:/Music/Craft";
    widgets::Fill(canvas, "Background")->AddComponent<ui::Image>()->color = creator::kWorkshop;

    auto* atelier = BuildAtelierView(canvas, ui);
    GameObject* windows = BuildEditingView(canvas, ui, lab);
    // The four windows made from field sets come back from their builder directly, so they can
    // start the list.
    ui->tabWindows = {
        BuildFieldWindow(windows, "Basic", "Basic", previewBody),
        BuildFieldWindow(windows, "Weapon Stats_Melee", "WeaponStatsMelee", previewBody),
        BuildFieldWindow(windows, "Weapon Stats_Projectile", "WeaponStatsProjectile", previewBody),
        BuildFieldWindow(windows, "Weapon Stats_Multiweapon", "WeaponStatsMultiweapon", previewBody),
    };
    shell->artManager = BuildArtTab(windows, managers);
    shell->recipeManager = BuildRecipeTab(windows, canvas, managers);
    shell->weaponEffectManager = BuildEffectsTab(windows, canvas, managers);
    shell->multiweaponManager = BuildMultiweaponTab(windows, managers);
    // These four builders return managers and not windows, so the windows are looked up by name.
    // This has to come after all four calls, and each name must match the one its builder uses,
    // such as "Effects".
    for (const char* name : {"Art", "Recipes", "Effects", "Multiweapon"}) ui->tabWindows.push_back(windows->Find(name));
    BuildAtelierWindows(canvas, atelier);
    // Hidden last, once its tabs are built and collected, so the scene opens without the editing
    // view.
    ui->editingView->SetActive(false);

    // Above everything: the item slots open the lists over any window.
    compendium::BuildCompendiumLists(canvas, compendium::CompendiumListManager::CompendiumListMode::ItemCreatorScene);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created at this point.
void RegisterItemCreationScene() { Engine::Get().scenes.RegisterScene("ItemCreationScene", BuildItemCreationScene); }

}  // namespace wexo::itemcreator
