// "FightScene": the run's current level from its map, the hero with the camera on him, and over it the
// hearts, the three slot boxes, the level's name, the counters and pause controls, the stars window and
// the options.
#include <string>

#include "combat/camera_controller.h"
#include "combat/fight_hud.h"
#include "combat/fight_manager.h"
#include "combat/fight_prefabs.h"
#include "combat/item_drop.h"
#include "combat/level_builder.h"
#include "combat/level_settings.h"
#include "combat/stars_window.h"
#include "combat/weapon_box_manager.h"
#include "combat/weapon_templates.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/world_units.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/theme.h"
#include "progress/player_data.h"
#include "progress/story_level_data.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"
#include "shell/main_menu_widgets.h"
#include "shell/options_manager.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// The level the run is at; a fight entered without a run plays the chapter's first level.
GameObject* BuildLevelOfRun() {
    std::string name, chapterId(progress::StoryLevelPack::Chapter1Id);
    if (progress::PlayerData* data = progress::PlayerData::ActiveData())
        if (auto level = progress::GetCurrentLevelData(*data)) {
            name = level->sceneObjectToActivateName;
            chapterId = data->currentStoryLevelPackId;
        }
    auto chapter = progress::StoryLevelPack::LoadFromResources(chapterId);
    if (name.empty() && chapter && !chapter->storyLevels.empty())
        name = chapter->storyLevels.front()->sceneObjectToActivateName;
    GameObject* level = name.empty() ? nullptr : LoadLevel(name, nullptr);
    if (auto* settings = level ? level->GetComponent<LevelSettings>() : nullptr) settings->storyLevelPacks = chapter;
    return level;
}

std::string LevelTitle() {
    progress::PlayerData* data = progress::PlayerData::ActiveData();
    if (!data) return "";
    auto level = progress::GetCurrentLevelData(*data);
    if (!level) return "";
    return level->levelName;
}

void BuildFight(Scene&) {
    RegisterWeaponTemplates();
    RegisterHeartTemplate();
    RegisterItemDropTemplate();
    GameObject* level = BuildLevelOfRun();
    auto* settings = level ? level->GetComponent<LevelSettings>() : nullptr;

    // The flow places the hero on the level's start marker when it starts.
    Player* hero = MakeHero(nullptr, ConfigMode::FightScene);
    auto* camObject = GameObject::Create("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = kFightViewHalfHeight;
    camera->depth = 1;  // above the persistent scene's camera
    camera->backgroundColor = settings && settings->backgroundColor ? *settings->backgroundColor : Color::Rgb(58, 52, 84);
    camObject->AddComponent<CameraController>()->player = hero->gameObject();
    hero->camera = camera;

    auto* canvas = GameObject::Create("FightCanvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<shell::SceneMusicSwitch>()->sceneMusicEvent = "event:/Music/Fight";

    auto* hearts = widgets::Box(canvas, "HeartsContainer", {0, 1}, {600, 80}, {36, -36});
    widgets::RectOf(hearts)->pivot = {0, 1};
    auto* row = hearts->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleLeft;
    hero->heartsContainer = hearts;
    hero->heartTemplate = kHeartTemplate;
    hero->heartFull = AssetStore::Get().LoadSprite("UI/Heart");
    hero->heartEmpty = AssetStore::Get().LoadSprite("UI/HeartEmpty");

    // The level's name and the controls stand on dark pills: light text alone is lost on snow and sand.
    // Under the hearts: the middle of the top edge is too narrow on a 4:3 window beside the counters.
    auto* titlePill = widgets::Box(canvas, "LevelNamePill", {0, 1}, {440, 70}, {36, -126});
    widgets::RectOf(titlePill)->pivot = {0, 1};
    widgets::Card(titlePill, theme::kPanelDark.WithAlpha(0.7f), 35, false)->raycastTarget = false;
    auto* title = widgets::Text(titlePill, "LevelNameText", LevelTitle(), theme::kTextBody, theme::kTextLight,
                                TextAnchor::MiddleCenter, {0.5f, 0.5f}, {420, 70}, {0, 0});
    title->bold = true;

    auto* boxes = widgets::Box(canvas, "WeaponBoxes", {0.5f, 0}, {540, 170}, {0, 110});
    for (int k = 0; k < Player::kFightSlots; ++k) {
        WeaponBoxManager* box = MakeWeaponBox(boxes, k, std::to_string(k + 1));
        widgets::RectOf(box->gameObject())->Place({0.5f, 0.5f}, {150, 150}, {(k - 1) * 175.0f, 0});
        hero->weaponBoxes.push_back(box);
    }
    if (!IsMobilePlatform()) {
        auto* hintPill = widgets::Box(canvas, "ControlsHintPill", {0, 0}, {940, 50}, {36, 40});
        widgets::RectOf(hintPill)->pivot = {0, 0.5f};
        widgets::Card(hintPill, theme::kPanelDark.WithAlpha(0.6f), 25, false)->raycastTarget = false;
        widgets::Text(hintPill, "ControlsHint", "Hold the mouse button to fire towards the pointer   1 2 3: switch weapons",
                      theme::kTextSmall, theme::kTextLight, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {920, 50}, {0, 0});
    }

    auto* flow = GameObject::Create("FightFlow")->AddComponent<FightManager>();
    flow->enemyTemplate = "Enemy";
    BuildFightHud(canvas, flow);
    BuildStarsWindow(canvas);

    shell::AddOptionsButton(canvas, {1, 1}, {-36, -36});
    shell::AddOptionsWindow(canvas, shell::OptionsScene::FightScene);
}

}  // namespace

void RegisterFightScene() { Engine::Get().scenes.RegisterScene("FightScene", BuildFight); }

}  // namespace wexo::combat
