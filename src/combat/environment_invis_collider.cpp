/*
 * Keeps a count of the enemies and heroes inside the trigger and colours the scenery by it:
 * invisColour above zero, normalColour once it is back to zero.
 */
#include "combat/environment_invis_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
bool Counts(const Collider2D& other) {
    const std::string& tag = other.gameObject()->tag;
    return tag == "Enemy" || tag == "Player";
}
}  // namespace

void EnvironmentInvisCollider::OnTriggerEnter2D(Collider2D& other) {
    if (!Counts(other)) return;
    ++entitiesInCollider;
    if (entitiesInCollider > 0 && enviroRenderer) enviroRenderer->color = invisColour;
}

// Uses the same tag test as entering, so the count stays paired: with two inside, the first exit
// leaves 1 and the colour stays.
void EnvironmentInvisCollider::OnTriggerExit2D(Collider2D& other) {
    if (!Counts(other)) return;
    --entitiesInCollider;
    if (entitiesInCollider <= 0 && enviroRenderer) enviroRenderer->color = normalColour;
}

}  // namespace wexo::combat
