#pragma once
// The autoplayer in a fight: what a player would do with the pointer and the slot keys. It shoots the
// nearest enemy shot coming at the hero or the nearest enemy in reach, and otherwise lunges along the way
// to the exit (or, while the way is shut, to the enemy that keeps it shut). It reads the scene's objects
// (the hero, the enemies and their shots, the walls, the exit) and gives input only.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "shell/autoplay_navigation.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::combat {
struct Weapon;
}

namespace wexo::shell {

// What the fight wants from the player's hands this frame.
struct FightInput {
    bool hold = false;               // the primary button held down
    platform::Vec2 aimWorld;         // where the shot goes
    std::optional<int> slotKey;      // a slot to switch to (0, 1, 2)
};

// How good a weapon is for the autoplayer's two jobs: moving (its forward push) and hurting (damage over
// time, with a little for reach and for status effects).
float MoveScore(const combat::Weapon& w);
float DamageScore(const combat::Weapon& w);

class AutoplayFighter {
public:
    explicit AutoplayFighter(uint64_t seed) : rng_(seed) {}
    // A new level: forget the map and the plan.
    void Reset();
    FightInput Decide(float dt);

    static constexpr float kEngageRange = 8;     // enemies this close and in sight are fought
    static constexpr float kShotAlarmRange = 3;  // enemy shots this close, coming in, are shot at

private:
    struct Sighting {
        platform::Ref<platform::GameObject> object;
        platform::Vec2 position, velocity;
        float distance = 0;
    };
    void Look(platform::Vec2 hero);
    platform::GameObject* Exit() const;
    int BestSlot(bool forMoving) const;

    NavGrid grid_;
    platform::Ref<platform::GameObject> level_;
    std::vector<Sighting> enemies_, shots_;
    std::vector<platform::Vec2> path_;
    platform::Vec2 pathTarget_;
    float lookTimer_ = 0, pathTimer_ = 0, switchTimer_ = 0;
    // Getting unstuck: where the hero was a while ago, and a sidestep while one runs.
    platform::Vec2 lastPlace_;
    float stuckTimer_ = 0, sidestepTimer_ = 0;
    platform::Vec2 sidestep_;
    std::mt19937_64 rng_;
};

}  // namespace wexo::shell
