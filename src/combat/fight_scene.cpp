// "FightScene": one walled arena with the exit on its far side (until the chapter's levels come), the
// hero with the camera on him, and over it the hearts, the three slot boxes, the level's name, the
// options and the message panel of the fight's end.
#include <string>

#include "combat/arena_fight.h"
#include "combat/camera_controller.h"
#include "combat/fight_prefabs.h"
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

// The arena, in world units: the floor inside the walls, the hero's start and the exit.
constexpr Rect kFloor{-13, -7, 26, 14};
constexpr Vec2 kHeroStart{-10, 0};
constexpr Vec2 kExitCentre{11, 0};
constexpr Vec2 kExitSize{1.6f, 2.4f};

void BuildArena(GameObject* arena) {
    MakeFloor(arena, kFloor);
    MakeWallsAround(arena, kFloor);
    // Pillars to bounce shots off and hide behind; the middle lane stays open to the exit.
    for (Vec2 p : {Vec2{-5, 2.5f}, Vec2{-5, -3.5f}, Vec2{2, 2.5f}, Vec2{2, -3.5f}})
        MakeWall(arena, "Pillar", {p.x, p.y, 1, 1});
    MakeLevelEnd(arena, kExitCentre, kExitSize);
}

std::string LevelTitle() {
    progress::PlayerData* data = progress::PlayerData::ActiveData();
    if (!data) return "Arena";
    auto level = progress::GetCurrentLevelData(*data);
    if (!level) return "Arena";
    auto pack = progress::StoryLevelPack::LoadFromResources(data->currentStoryLevelPackId);
    return (pack ? pack->levelPackName + ": " : std::string()) + level->levelName;
}

void BuildFight(Scene&) {
    RegisterWeaponTemplates();
    RegisterHeartTemplate();
    auto* arena = GameObject::Create("Arena");
    BuildArena(arena);

    Player* hero = MakeHero(nullptr, ConfigMode::FightScene);
    hero->gameObject()->localPosition = kHeroStart;

    auto* camObject = GameObject::Create("Main Camera");
    camObject->localPosition = kHeroStart;
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = kFightViewHalfHeight;
    camera->depth = 1;  // above the persistent scene's camera
    camera->backgroundColor = Color::Rgb(58, 52, 84);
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

    auto* title = widgets::Text(canvas, "LevelNameText", LevelTitle(), theme::kTextBody, theme::kTextLight,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {900, 70}, {0, -40});
    title->bold = true;

    auto* boxes = widgets::Box(canvas, "WeaponBoxes", {0.5f, 0}, {540, 170}, {0, 110});
    for (int k = 0; k < Player::kFightSlots; ++k) {
        WeaponBoxManager* box = MakeWeaponBox(boxes, k, std::to_string(k + 1));
        widgets::RectOf(box->gameObject())->Place({0.5f, 0.5f}, {150, 150}, {(k - 1) * 175.0f, 0});
        hero->weaponBoxes.push_back(box);
    }
    if (!IsMobilePlatform())
        widgets::Text(canvas, "ControlsHint", "Hold the mouse button to fire towards the pointer   1 2 3: switch weapons",
                      theme::kTextSmall, theme::kTextLight.WithAlpha(0.8f), TextAnchor::MiddleLeft, {0, 0}, {1000, 50},
                      {36, 40});

    auto* overlay = widgets::Fill(canvas, "OverlayPanel");
    overlay->AddComponent<ui::Image>()->color = Color::Rgb(20, 18, 40, 150);
    auto* message = widgets::Text(overlay, "OverlayPanelText", "", theme::kTextTitle * 1.6f, theme::kTextLight,
                                  TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1400, 240});
    message->bold = true;
    overlay->SetActive(false);

    auto* flowObject = GameObject::Create("FightFlow");
    auto* flow = flowObject->AddComponent<ArenaFight>();
    flow->overlayPanel = overlay;
    flow->overlayPanelText = message;

    shell::AddOptionsButton(canvas, {1, 1}, {-36, -36});
    shell::AddOptionsWindow(canvas, shell::OptionsScene::FightScene);
}

}  // namespace

void RegisterFightScene() { Engine::Get().scenes.RegisterScene("FightScene", BuildFight); }

}  // namespace wexo::combat
