#include "combat/item_drop.h"

#include <cmath>

#include "combat/player.h"
#include "combat/weapon_templates.h"
#include "crafting/craft_item.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/smooth_damp.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "progress/player_data.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
constexpr float kDropSize = 0.7f;        // world units across: an icon you can read at a glance
constexpr float kDropRadius = 0.3f;
constexpr float kMagnetRadius = 2.6f;
constexpr float kDropDrag = 3;           // the burst slows to a stop within about a unit
constexpr int kDropOrder = 5;            // over the floor, under the characters
constexpr float kMagnetSeconds = 0.5f;   // a drop drifts to the hero in about this long
}  // namespace

void ItemDrop::LoadItem(Vec2 position, const std::string& id) {
    gameObject()->SetPosition(position);
    itemId = id;
    if (spriteRenderer) {
        // The picture sits on a child, so the drop's own areas keep their sizes in world units.
        spriteRenderer->sprite = crafting::CraftItem::LoadSpriteFromResources(itemId);
        if (spriteRenderer->sprite) {
            Vec2 native = spriteRenderer->sprite->worldSize();
            if (native.x > 0) spriteRenderer->gameObject()->localScale = {kDropSize / native.x, kDropSize / native.x};
        }
    }
    // A point picked uniformly inside the unit circle.
    float angle = Random::Range(0.0f, 2 * 3.14159265f), r = std::sqrt(Random::value());
    if (rb2d) rb2d->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * (r * launchVelocity));
}

void ItemDrop::ToggleMagnetism(bool toggle) { isMagnetising = toggle; }

void ItemDrop::Update() {
    if (!isMagnetising || !Player::instance) return;
    Vec2 target = Player::instance->gameObject()->position();
    Vec2 next = SmoothDamp(gameObject()->position(), target, currentSmoothDampVelocity, smoothDampTime,
                           Engine::Get().time.deltaTime);
    gameObject()->SetPosition(next);
}

void ItemDrop::GetPickedUp() {
    // The hero's body and his trigger may both touch the drop in one step: one pick-up.
    if (pickedUp_) return;
    pickedUp_ = true;
    audio::Audio().PlayOneShot(itemPickupEvent);
    if (shell::SceneController::instance)
        if (progress::PlayerData* data = progress::PlayerData::ActiveData()) data->AddPickedUpItem(itemId);
    if (FightFlow::instance) FightFlow::instance->IncrementItemPickedUp();
    Destroy(gameObject());
}

void ItemDropMagnetizeArea::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject()->tag == "Player" && itemDropBehaviour) itemDropBehaviour->ToggleMagnetism(true);
}

void ItemDropMagnetizeArea::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject()->tag == "Player" && itemDropBehaviour) itemDropBehaviour->ToggleMagnetism(false);
}

void RegisterItemDropTemplate() {
    auto& templates = Engine::Get().templates;
    if (templates.Has(kItemDropTemplate)) return;
    templates.Register(kItemDropTemplate, [](GameObject* parent) {
        auto* go = GameObject::Create(kItemDropTemplate, parent);
        go->tag = "ItemDrop";
        auto* picture = GameObject::Create("Picture", go);
        auto* sr = picture->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kDropOrder;
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetLinearDrag(kDropDrag);
        rb->SetMass(0.2f);
        auto* body = go->AddComponent<CircleCollider2D>();
        body->isTrigger = true;
        body->radius = kDropRadius;
        auto* drop = go->AddComponent<ItemDrop>();
        drop->spriteRenderer = sr;
        drop->rb2d = rb;
        drop->smoothDampTime = kMagnetSeconds;
        auto* magnetObject = GameObject::Create("MagnetizeArea", go);
        auto* magnet = magnetObject->AddComponent<CircleCollider2D>();
        magnet->isTrigger = true;
        magnet->radius = kMagnetRadius;
        magnetObject->AddComponent<ItemDropMagnetizeArea>()->itemDropBehaviour = drop;
        return go;
    });
}

}  // namespace wexo::combat
