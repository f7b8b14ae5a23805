#pragma once
// The hero, Wexo. In the fight he loads the three equipped weapons with the equipment applied, fires the
// selected one towards the pointer while the button is held, lunges or backpedals with each shot, turns
// his pose towards the aim, keeps his hearts, takes hits with a push and a spell of invulnerability, and
// tells the fight flow when he reaches the exit or runs out of hearts. On the test-firing stage
// (CraftSceneTest) he only fires the one weapon the stage gives him.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/weapon.h"
#include "combat/weapon_instance.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::platform {
class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}
namespace wexo::platform::ui {
class Image;
}

namespace wexo::combat {

class WeaponBoxManager;

enum class ConfigMode : int32_t { FightScene = 0, CraftSceneTest = 1 };
enum class SpriteDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

class Player : public platform::Behaviour {
public:
    static Player* instance;
    static constexpr int kFightSlots = 3;
    // The hero's itemScale, or 1 when there is no hero.
    static float ItemScale() { return instance ? instance->itemScale : 1.0f; }

    platform::Ref<platform::GameObject> player;  // the firing origin (the hero's own object by default)
    float invulnerabilityTime = 3;
    float itemMovespeedMultiplier = 1.25f;
    float weaponSwitchCooldown = 0.25f;
    float itemScale = 1;
    platform::Ref<platform::Camera> camera;
    ConfigMode configMode = ConfigMode::FightScene;
    bool ignoreEquipment = false;
    std::vector<std::shared_ptr<Weapon>> weapons;
    std::vector<std::shared_ptr<store::Equipment>> equipment;
    std::vector<WeaponInstance> weaponInstances;
    std::shared_ptr<Weapon> currentWeapon;
    int32_t currentWeaponIndex = -1;
    std::shared_ptr<store::PlayerSkin> skin;
    float playerScale = 1;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    float weaponUseAnimDurationMultiplier = 0.01f;
    SpriteDirection spriteDirection = SpriteDirection::Left;
    platform::RoutineHandle poseRoutine;
    platform::Material invulnerableMaterial;
    std::string heartTemplate;  // template of one heart image (an Image on the template's root)
    platform::Ref<platform::GameObject> heartsContainer;
    std::vector<platform::ui::Image*> heartImages;
    platform::SpritePtr heartFull, heartEmpty;
    std::vector<WeaponBoxManager*> weaponBoxes;
    platform::Color greyOutColor = platform::Color::Rgb(120, 120, 120, 255);
    platform::Rigidbody2D* rb2d = nullptr;
    float invulnerableTime = std::numeric_limits<float>::lowest();
    int32_t maxHealth = 3;
    int32_t currentHealth = 3;
    bool hasBeenHit = false;
    bool isLosing = false, isWinning = false;
    bool isFiring = false;
    platform::audio::EventInstance whileFiringEvent;

    void LoadNewWeapon(const std::shared_ptr<Weapon>& newWeapon, int weaponSlot);
    void SelectWeapon(int weaponIndex);
    // Fires the selected slot at a world point (when its cooldown has passed).
    void UseItem(platform::Vec2 position);
    int GetCurrentHealth() const { return currentHealth; }
    void SetHealth(int h);
    // The skin's sprite for a pose (none when the skin lacks it).
    platform::SpritePtr PoseSprite(store::PlayerSkin::SkinDirection d) const;
    // Turns the pose to an aim and starts the lunge-or-backpedal pose for a push of `moveSpeed`.
    void TurnToAim(platform::Vec2 aim, float moveSpeed);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDestroy() override;

private:
    void AllScenesSetUp();
    void FightSetUp();
    void TestSetUp();
    void HitRule();
    void ShowSprite(store::PlayerSkin::SkinDirection d);
    bool PointerOverInterface() const;
    platform::Routine Pose(float moveSpeed, SpriteDirection facing);
    platform::Routine InvulnerabilityLook();
    bool setUp_ = false;
    bool lookRunning_ = false;
    platform::Material materialBeforeLook_;
};

}  // namespace wexo::combat
