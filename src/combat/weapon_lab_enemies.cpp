/*
 * Runs the opponents of the test stage. A TargetDummy listens to its enemy's damage event, adds up
 * the hits, refills its health when low and pulls it home on each physics step. LabEnemies spawns
 * other enemies and keeps references to them, oldest first, to hold their number down and to clear
 * them. The references may outlive their objects, so they are tested before use.
 */
#include "combat/weapon_lab_enemies.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/enemy.h"
#include "combat/enemy_factory.h"
#include "platform/assets/asset_store.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"

namespace wexo::combat {

using namespace wexo::platform;

// --- the dummy ------------------------------------------------------------------------------------------------

void TargetDummy::Start() {
    // Home is wherever the object stands when Start runs, so it has to be placed before then;
    // moved later, it is pulled back.
    home_ = gameObject()->position();
    if (!enemy) enemy = gameObject()->GetComponent<Enemy>();
    if (Enemy* e = enemy.get()) {
        // The callback holds a Ref instead of the bare pointer, so a late event finds it empty
        // once the dummy is destroyed.
        Ref<TargetDummy> self(this);
        token_ = e->onDamaged.Subscribe([self](float amount) {
            if (self) self->Took(amount);
        });
    }
    Show();
}

void TargetDummy::FixedUpdate() {
    Enemy* e = enemy.get();
    if (!e || !e->rb2d) return;
    // Multiplying by mass makes the pull the same for light and heavy enemies: half a unit from
    // home with a spring of 20 gives an acceleration of 10.
    e->rb2d->AddForce((home_ - e->rb2d->position()) * (homeSpring * e->rb2d->mass()));
}

void TargetDummy::OnDestroy() {
    if (Enemy* e = enemy.get()) e->onDamaged.Unsubscribe(token_);
}

// Clears only the tally; the enemy's health and position stay as they are.
void TargetDummy::Reset() {
    totalDamage = 0;
    hits = 0;
    Show();
}

// With a full health of 100, finding 25 or less here sets it back to 100. The totals keep growing
// across refills, so they can pass the full health.
void TargetDummy::Took(float amount) {
    totalDamage += amount;
    ++hits;
    // It never falls: what would finish it fills it up again.
    if (Enemy* e = enemy.get(); e && e->enemyInfo && e->currentHealth <= e->enemyInfo->health * 0.25f)
        e->SetHealth(static_cast<float>(e->enemyInfo->health));
    Show();
}

void TargetDummy::Show() {
    // The label may be attached after the dummy is made, so a missing one is simply passed over.
    if (ui::Label* l = readout.get())
        l->SetText(hits == 0 ? "Dummy: waiting for a hit"
                             : fmt::format("Dummy: {:g} damage in {} {}", totalDamage, hits, hits == 1 ? "hit" : "hits"));
}

// Returns null when the enemy can't be spawned, so callers must check before using the dummy.
TargetDummy* MakeTargetDummy(GameObject* parent, Vec2 position, ui::Label* readout, GameObject* shotContainer) {
    Enemy* e = SpawnEnemy(kTargetDummyKind, position, false, parent);
    if (!e) return nullptr;
    e->spawnContainer = shotContainer;
    // Always ready for the next weapon: its bar shows in full from the start.
    if (GameObject* canvas = e->gameObject()->Find("HealthBarCanvas"))
        if (auto* group = canvas->GetComponent<ui::CanvasGroup>()) group->alpha = 1;
    auto* dummy = e->gameObject()->AddComponent<TargetDummy>();
    dummy->enemy = e;
    dummy->readout = readout;
    return dummy;
}

// --- spawned enemies --------------------------------------------------------------------------------------------

std::vector<std::string> LabEnemies::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& path : AssetStore::Get().List("Enemies")) {
        std::string kind = AssetNameOf(path);
        if (kind != kTargetDummyKind) kinds.push_back(kind);
    }
    return kinds;
}

Enemy* LabEnemies::SpawnKind(const std::string& kind) {
    GameObject* root = enemiesRoot ? enemiesRoot.get() : gameObject();
    // Dead and dying enemies are dropped first, so they don't take up places that would cost a
    // living one.
    std::erase_if(spawned_, [](const Ref<Enemy>& e) { return !e || e->isDying; });
    // New enemies are added at the end, so the front is the oldest. The loop leaves at most 7,
    // which makes room for the one about to come.
    while (static_cast<int>(spawned_.size()) >= kMaxEnemies) {
        if (Enemy* oldest = spawned_.front().get()) Destroy(oldest->gameObject());
        spawned_.erase(spawned_.begin());
    }
    // The spot is relative to this object and is turned into a world position: with the stage at
    // (0, -500) it is (1.5, -500).
    Enemy* e = SpawnEnemy(kind, gameObject()->TransformPoint(spawnSpot), true, root);
    if (!e) return nullptr;
    e->spawnContainer = shotContainer;
    spawned_.emplace_back(e);
    LogInfoF("Weapon lab: spawned {}", e->gameObject()->name);
    return e;
}

// The dummy is not in this list, so it stays on the stage with its totals.
void LabEnemies::ClearEnemies() {
    for (auto& e : spawned_)
        if (e) Destroy(e->gameObject());
    spawned_.clear();
}

}  // namespace wexo::combat
