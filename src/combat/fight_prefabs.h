#pragma once
// The fight's ready-made objects, built the same way in every scene that has them (the fight, the
// test-firing stage) and in tests.
#include <string>

#include "combat/player.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace wexo::combat {

class WeaponBoxManager;

// The hero's authored values.
struct HeroLook {
    static constexpr float kDrag = 2.5f;          // how quickly a lunge runs out
    static constexpr float kRadius = 0.45f;       // his solid body, world units
    static constexpr float kScale = 0.55f;        // a skin's 256-pixel poses stand 1.4 units tall
    static constexpr float kPoseSeconds = 0.05f;  // lunge or back pose per unit of a weapon's push
};

// "Player" (tag "Player"): sprite, dynamic body, solid circle and the Player behaviour.
Player* MakeHero(platform::GameObject* parent, ConfigMode mode);

// An interface slot button "WeaponBox_<slot>" (tag "WeaponBox") with the weapon picture, the cooldown
// timer and the hotkey label, placed by the caller.
WeaponBoxManager* MakeWeaponBox(platform::GameObject* parent, int slot, const std::string& hotkey);

// The template of one heart image of the fight's interface ("HeartImage").
inline constexpr const char* kHeartTemplate = "HeartImage";
void RegisterHeartTemplate();

// A solid wall (tag "Wall") of 1-unit blocks filling the rectangle (x, y: its lower-left corner). Blocks,
// not one long box: projectiles bounce off the centre of what they hit.
platform::GameObject* MakeWall(platform::GameObject* parent, const std::string& name, platform::Rect area);

// Walls all round a rectangle of floor, one unit thick ("WallBottom", "WallTop", "WallLeft", "WallRight").
void MakeWallsAround(platform::GameObject* parent, platform::Rect floor);

// The ground under a rectangle of the world, in 2-unit tiles ("Floor").
platform::GameObject* MakeFloor(platform::GameObject* parent, platform::Rect area);

// The exit area (tag "LevelEnd"): a trigger with the exit's picture.
platform::GameObject* MakeLevelEnd(platform::GameObject* parent, platform::Vec2 centre, platform::Vec2 size);

}  // namespace wexo::combat
