#pragma once
// The weapon lab's opponents: a target dummy that takes every hit without falling and adds up the damage,
// and enemies of any kind spawned on the stage's right, aggravated, to try a weapon against.
//
// Enemies stand under "LabEnemies" of the stage ("WeaponLabStage/LabEnemies/EnemySlime"); their shots and
// drops go into the stage's shot container with the hero's.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Label;
}

namespace wexo::combat {

class Enemy;

// Keeps an enemy on its feet, back on its spot after a knock, and counts what it takes.
class TargetDummy : public platform::Behaviour {
public:
    platform::Ref<Enemy> enemy;                   // on the same object
    platform::Ref<platform::ui::Label> readout;   // "Dummy: 12 damage in 5 hits"
    float totalDamage = 0;
    int hits = 0;
    float homeSpring = 20;  // pull back to where it stands, per unit of distance and of mass

    void Reset();
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Took(float amount);
    void Show();
    uint64_t token_ = 0;
    platform::Vec2 home_;
};

class LabEnemies : public platform::Behaviour {
public:
    static constexpr int kMaxEnemies = 8;  // the oldest goes when another comes
    platform::Ref<platform::GameObject> enemiesRoot;  // "LabEnemies"
    platform::Ref<platform::GameObject> shotContainer;
    platform::Vec2 spawnSpot{1.5f, 0};  // relative to the stage's centre
    platform::Ref<TargetDummy> dummy;

    // The enemy kinds there are to spawn (asset names, the dummy's own left out), sorted.
    static std::vector<std::string> Kinds();
    Enemy* SpawnKind(const std::string& kind);
    void ClearEnemies();

private:
    std::vector<platform::Ref<Enemy>> spawned_;
};

inline constexpr const char* kTargetDummyKind = "TargetDummy";

// Places the dummy (kind "TargetDummy") at `position` under `parent`, with its readout label (may be null).
TargetDummy* MakeTargetDummy(platform::GameObject* parent, platform::Vec2 position, platform::ui::Label* readout,
                             platform::GameObject* shotContainer);

}  // namespace wexo::combat
