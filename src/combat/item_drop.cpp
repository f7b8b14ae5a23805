/*
 * Makes the dropped item and runs it from burst to pickup. LoadItem places it, gives it a picture
 * and throws it off; the child magnet area then switches isMagnetising as the hero enters and
 * leaves, and while it is on Update pulls the drop to him through SmoothDamp. GetPickedUp ends its
 * life: it records the item, tells the fight's flow and destroys the object. The hero is reached
 * through Player::instance, and without him the drop stays out of the pull.
 */
#include "combat/item_drop.h"

#include <algorithm>
#include <cmath>

#include "combat/enemy_drops.h"
#include "combat/player.h"
#include "combat/weapon_templates.h"
#include "crafting/craft_item.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// The template's authored values.
constexpr float kScale = 0.45f;           // a 1.28-unit icon drawn about 0.6 units across
// The radii here are in world units and are divided by kScale when the colliders are made: 0.32 /
// 0.45 is about 0.71 in the drop's own units.
constexpr float kPickupRadius = 0.32f;    // world units
constexpr float kBodyRadius = 0.12f;      // the solid core that keeps it inside walls
constexpr float kMagnetRadius = 2.6f;
constexpr float kLaunchVelocity = 7;
constexpr float kSmoothDampTime = 0.45f;

// False when there is no hero, so a pickup then counts as a normal one.
bool OnTestStage() { return Player::instance && Player::instance->configMode == ConfigMode::CraftSceneTest; }

GameObject* MakeItemDrop(GameObject* parent) {
    auto* go = GameObject::Create(kItemDropTemplate, parent);
    go->tag = "ItemDrop";
    go->localScale = {kScale, kScale};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kProjectileOrder - 1;
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetLinearDrag(4);
    rb->SetMass(0.2f);
    auto* pickup = go->AddComponent<CircleCollider2D>();
    // Two circles share the body: this wider trigger detects the touch, and the small solid core
    // stops at walls.
    pickup->isTrigger = true;
    pickup->radius = kPickupRadius / kScale;
    auto* core = go->AddComponent<CircleCollider2D>();
    core->radius = kBodyRadius / kScale;
    // The core only blocks; leaving it out of contact reports keeps it from announcing a touch
    // beside the pickup circle.
    core->reportsContacts = false;
    auto* drop = go->AddComponent<ItemDrop>();
    drop->spriteRenderer = sr;
    drop->rb2d = rb;
    drop->launchVelocity = kLaunchVelocity;
    drop->itemPickupEvent = "event:/Sound Effects/Fight/Pickup";
    drop->smoothDampTime = kSmoothDampTime;

    // The magnet circle sits on a child with its own behaviour, which keeps entering the pull area
    // apart from touching the drop.
    auto* area = GameObject::Create("ItemDropMagnetizeArea", go);
    auto* magnet = area->AddComponent<CircleCollider2D>();
    magnet->isTrigger = true;
    // The child inherits the drop's scale, so this radius is divided by it too: about 5.78 here is
    // 2.6 in the world.
    magnet->radius = kMagnetRadius / kScale;
    area->AddComponent<ItemDropMagnetizeArea>()->itemDropBehaviour = drop;
    return go;
}

}  // namespace

void RegisterItemDropTemplate() {
    auto& templates = Engine::Get().templates;
    if (!templates.Has(kItemDropTemplate)) templates.Register(kItemDropTemplate, MakeItemDrop);
}

void ItemDrop::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    if (!rb2d) rb2d = gameObject()->GetComponent<Rigidbody2D>();
}

void ItemDrop::LoadItem(Vec2 position, const std::string& newItemId) {
    gameObject()->SetPosition(position);
    itemId = newItemId;
    if (spriteRenderer) spriteRenderer->sprite = crafting::CraftItem::LoadSpriteFromResources(itemId);
    // A uniformly random point inside the unit circle.
    float angle = Random::Range(0, 360) * kDegToRad, radius = std::sqrt(Random::value());
    // The square root spreads the points evenly over the circle; without it they would crowd the
    // centre. A random value of 0.25 gives radius 0.5, so a launch velocity of 7 becomes a speed
    // of 3.5, and 7 is the limit.
    if (rb2d) rb2d->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * (radius * launchVelocity));
}

void ItemDrop::GetPickedUp() {
    if (pickedUp_) return;  // touched twice in one step
    pickedUp_ = true;
    // An event the audio system does not know is skipped, and the pickup goes on without a sound.
    if (!itemPickupEvent.empty() && audio::Audio().IsEventKnown(itemPickupEvent)) audio::Audio().PlayOneShot(itemPickupEvent);
    // The test-firing stage is for trying weapons: what drops there is for show and joins no inventory.
    if (OnTestStage()) {
        LogInfoF("Drop {} picked up on the test stage (not kept)", itemId);
    } else if (shell::SceneController::instance) {
        if (progress::PlayerData* data = progress::PlayerData::ActiveData()) data->AddPickedUpItem(itemId);
    }
    // The counter goes up wherever a flow exists, even when the item itself was not recorded.
    if (FightFlow::instance) FightFlow::instance->IncrementItemPickedUp();
    Destroy(gameObject());
}

// Moves the object directly and carries the pull's speed from frame to frame in
// currentSmoothDampVelocity. Leaving the area does not reset that speed, so a renewed pull starts
// from it.
void ItemDrop::Update() {
    if (!isMagnetising || !Player::instance) return;
    GameObject* self = gameObject();
    Vec2 target = Player::instance->gameObject()->position();
    float dt = Engine::Get().time.deltaTime;
    self->SetPosition(SmoothDamp(self->position(), target, currentSmoothDampVelocity, smoothDampTime, dt));
}

void ItemDropMagnetizeArea::OnTriggerEnter2D(Collider2D& other) {
    // The tag check keeps walls, enemies and other drops from switching the pull.
    if (itemDropBehaviour && other.gameObject()->tag == "Player") itemDropBehaviour->ToggleMagnetism(true);
}

void ItemDropMagnetizeArea::OnTriggerExit2D(Collider2D& other) {
    if (itemDropBehaviour && other.gameObject()->tag == "Player") itemDropBehaviour->ToggleMagnetism(false);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    // With no time passed, position and velocity both stay as they are; written this way round,
    // the test also catches a NaN.
    if (!(deltaTime > 0)) return current;
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Stands in for exp(-x) without calling it: at x = 1 it gives 1 / 2.715, about 0.368.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    // From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, omega is 2 and temp is -10. The
    // velocity becomes about 7.37 and the result about 2.63.
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec2 out = target + (change + temp) * decay;
    // Arrived: stop on the target instead of swinging past it.
    if (Vec2::Dot(target - current, out - target) > 0) {
        // The dot product is positive when the result lies beyond the target as seen from the
        // start: 10.5 on the way from 0 to 10 gives 10 * 0.5 = 5. Clearing the velocity keeps the
        // next call from carrying on past it.
        out = target;
        velocity = {};
    }
    return out;
}

}  // namespace wexo::combat
