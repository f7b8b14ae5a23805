/*
 * Builds a self-contained firing stage and shows it. Build puts room, camera, hero, shot container
 * and manager under one root object, adds the opponents on request, and returns plain pointers to
 * them. ShowIn and Picture both work from the stage's camera, one as a live interface image and
 * one as pixels. The pointers own nothing, so they are good only while the root exists.
 */
#include "combat/weapon_lab.h"

#include "combat/fight_prefabs.h"
#include "combat/mini_fight_manager.h"
#include "combat/player.h"
#include "combat/weapon_box_manager.h"
#include "combat/weapon_lab_enemies.h"
#include "combat/weapon_templates.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/camera_image.h"
#include "platform/ui/rect_transform.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// The room inside the walls, relative to the stage's centre.
constexpr Rect kRoom{-7, -4, 14, 8};
// The room runs from -7 to 7 across, so hero and dummy stand 7 units apart, each 3.5 from the
// centre and from the wall behind.
constexpr Vec2 kHeroSpot{-3.5f, 0};
constexpr Vec2 kDummySpot{3.5f, 0};      // in the line of "fire to the right"
constexpr Vec2 kEnemySpawnSpot{1.5f, 0};  // between the two: what comes for the hero meets his shots

}  // namespace

WeaponLab WeaponLab::Build(const WeaponLabOptions& options) {
    RegisterWeaponTemplates();
    Engine::BuildScope build;
    WeaponLab lab;
    lab.root = GameObject::Create("WeaponLabStage");
    lab.root->localPosition = options.worldPosition;
    MakeFloor(lab.root, kRoom);
    MakeWallsAround(lab.root, kRoom);

    auto* camObject = GameObject::Create("StageCamera", lab.root);
    lab.camera = camObject->AddComponent<Camera>();
    // The room reaches 4 units up and down, so 4.6 leaves 0.6 for the walls. At 960 by 540 the
    // view is about 8.2 to each side, against the room's 7.
    lab.camera->orthographicSize = kViewHalfHeight;
    lab.camera->targetWidth = options.pictureWidth;
    lab.camera->targetHeight = options.pictureHeight;
    lab.camera->cullingRoot = lab.root;
    lab.camera->backgroundColor = Color::Rgb(58, 52, 84);

    lab.hero = MakeHero(lab.root, ConfigMode::CraftSceneTest);
    lab.hero->gameObject()->localPosition = kHeroSpot;
    lab.hero->camera = lab.camera;
    WeaponBoxManager* box = options.slotBox;
    // The box made here hangs under the stage's root and goes with it; a box passed in stays where
    // its screen put it.
    if (!box) {
        box = MakeWeaponBox(lab.root, 0, "");
        box->gameObject()->SetActive(false);
    }
    lab.hero->weaponBoxes = {box};

    lab.container = GameObject::Create("TestFightScene", lab.root);
    lab.manager = lab.root->AddComponent<MiniFightManager>();
    // Weapon::Load spawns into this object while the hero is in test mode, so it must be set
    // before the first shot.
    lab.manager->testFightSceneTransform = lab.container;
    lab.manager->homeSpring = 8;

    if (options.withEnemies) {
        auto* enemiesObject = GameObject::Create("LabEnemies", lab.root);
        lab.enemies = lab.root->AddComponent<LabEnemies>();
        lab.enemies->enemiesRoot = enemiesObject;
        lab.enemies->shotContainer = lab.container;
        lab.enemies->spawnSpot = kEnemySpawnSpot;
        // The stage's position is added here, unlike for the hero, whose spot is set as a local
        // position. With the default options the dummy is placed at (3.5, -500).
        lab.enemies->dummy = MakeTargetDummy(enemiesObject, options.worldPosition + kDummySpot, nullptr, lab.container);
    }
    return lab;
}

ui::CameraImage* WeaponLab::ShowIn(GameObject* uiParent) const {
    auto* view = GameObject::Create("WeaponLabView", uiParent);
    view->AddComponent<ui::RectTransform>()->Stretch();
    auto* image = view->AddComponent<ui::CameraImage>();
    image->camera = camera;
    // Keeps the picture from catching pointer input.
    image->raycastTarget = false;
    return image;
}

Image WeaponLab::Picture(Renderer& renderer) const {
    // A WeaponLab that did not come from Build has no camera and gives an empty image.
    if (!camera) return {};
    return RenderSystem::Get().RenderCamera(renderer, *camera);
}

}  // namespace wexo::combat
