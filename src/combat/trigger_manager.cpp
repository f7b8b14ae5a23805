/*
 * Turns one of two events, the player entering the area or this component being disabled, into one
 * action on a list of objects. Both handlers check triggerType and end in Fire, which counts the
 * firing, acts on the targets that still exist and may then destroy the trigger's own object.
 */
#include "combat/trigger_manager.h"

#include "combat/level_enemies.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::combat {

using namespace wexo::platform;

void TriggerManager::Start() {
    if (triggerType == TriggerType::Collider && colliderSprite) colliderSprite->SetEnabled(false);
}

void TriggerManager::OnTriggerEnter2D(Collider2D& other) {
    if (triggerType == TriggerType::Collider && other.gameObject()->tag == "Player") Fire();
}

void TriggerManager::OnDisable() {
    if (triggerType == TriggerType::OnDestroy) Fire();
}

void TriggerManager::Fire() {
    ++timesFired_;
    for (const Ref<GameObject>& ref : objectsAffected) {
        GameObject* target = ref.get();
        // Objects already on their way out (a level being torn down) are left alone.
        if (!target || target->destroyRequested()) continue;
        switch (triggerResult) {
            case TriggerResult::SpawnObject: target->SetActive(true); break;
            case TriggerResult::DespawnObject: target->SetActive(false); break;
            case TriggerResult::AggroEnemies: AggroEnemyOn(target); break;
        }
    }
    // When OnDisable comes from the object's own destruction, the request is already made and must
    // not be repeated.
    if (triggerOnlyOnce && !gameObject()->destroyRequested()) Destroy(gameObject());
}

}  // namespace wexo::combat
