#pragma once
// The test-firing stage ("weapon lab"): a small walled room where a hero on the stage fires one weapon to
// the right or in random directions, paced by its cooldown, drawn by the stage's own camera into a picture.
// It is a part to place under any screen: the weapon lab scene, the compendium page, the item creator.
//
//   WeaponLab lab = WeaponLab::Build();                      // the stage, away from the rest of the world
//   lab.ShowIn(panel);                                       // its picture inside an interface object
//   lab.manager->LoadNewWeapon(Weapon::LoadFromResources("Bow"));
//   lab.manager->ToggleFire(true);                           // or ToggleRandomFire(true)
//   lab.enemies->SpawnKind("Skeleton");                      // with options.withEnemies
//   Image still = lab.Picture(*Renderer::current());         // the stage's picture now, as pixels
//
// The stage's hero is Player::instance and its manager MiniFightManager::instance while it exists (one
// stage at a time); it goes with its root object (Destroy(lab.root)) or its scene. Its hero drifts back to
// his spot between shots. Spawned shots live under lab.container.
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace wexo::platform {
class Camera;
class GameObject;
class Renderer;
}
namespace wexo::platform::ui {
class CameraImage;
}

namespace wexo::combat {

class LabEnemies;
class MiniFightManager;
class Player;
class WeaponBoxManager;

struct WeaponLabOptions {
    platform::Vec2 worldPosition{0, -500};  // far from any level, so nothing else wanders in
    int pictureWidth = 960, pictureHeight = 540;
    // A slot box of the screen that shows the stage's weapon and cooldown; without one the stage keeps
    // an invisible box of its own.
    WeaponBoxManager* slotBox = nullptr;
    // Opponents on the stage: a target dummy in the line of fire and a place to spawn enemies (LabEnemies).
    bool withEnemies = false;
};

struct WeaponLab {
    platform::GameObject* root = nullptr;       // "WeaponLabStage"
    platform::GameObject* container = nullptr;  // "TestFightScene": where shots are spawned
    platform::Camera* camera = nullptr;         // draws the stage into its picture
    MiniFightManager* manager = nullptr;
    Player* hero = nullptr;
    LabEnemies* enemies = nullptr;  // with WeaponLabOptions::withEnemies

    static constexpr float kViewHalfHeight = 4.6f;  // world units the stage's camera shows above its centre

    // Builds the stage at the top of the scene being built (or the active one).
    static WeaponLab Build(const WeaponLabOptions& options = {});
    // An interface picture of the stage ("WeaponLabView", a CameraImage) filling `uiParent`.
    platform::ui::CameraImage* ShowIn(platform::GameObject* uiParent) const;
    // Draws the stage now and reads the picture back.
    platform::Image Picture(platform::Renderer& renderer) const;
};

}  // namespace wexo::combat
