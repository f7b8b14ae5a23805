/*
 * Keeps the hero's weapon slots, pose and hearts, and turns input and contacts into shots and
 * damage. Start sets him up once, and the weapon methods call it themselves. A held pointer leads
 * from Update to UseItem, which checks the cooldown, turns the pose, pushes the body and hands the
 * shot to Weapon::Load. Harmful contacts go through HitRule to SetHealth, which starts the
 * invulnerability or reports the lost fight. Once isLosing or isWinning is set, Update and
 * SetHealth do nothing more.
 */
#include "combat/player.h"

#include <algorithm>
#include <cmath>

#include "combat/angle_utils.h"
#include "combat/fight_hooks.h"
#include "combat/projectile.h"
#include "combat/weapon_box_manager.h"
#include "crafting/game_configs.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "progress/player_data.h"

namespace wexo::combat {

using namespace wexo::platform;
using SkinPose = store::PlayerSkin::SkinDirection;
namespace audio = platform::audio;

Player* Player::instance = nullptr;

namespace {

float Now() { return static_cast<float>(Engine::Get().time.now()); }

// Right falls through to the left pose here and in the two functions below; TurnToAim mirrors it
// with a negative x scale.
SkinPose NeutralOf(SpriteDirection f) {
    return f == SpriteDirection::Up ? SkinPose::UpNeutral : f == SpriteDirection::Down ? SkinPose::DownNeutral : SkinPose::LeftNeutral;
}
SkinPose LungeOf(SpriteDirection f) {
    return f == SpriteDirection::Up ? SkinPose::UpLunge : f == SpriteDirection::Down ? SkinPose::DownLunge : SkinPose::LeftLunge;
}
SkinPose BackOf(SpriteDirection f) {
    return f == SpriteDirection::Up ? SkinPose::UpBack : f == SpriteDirection::Down ? SkinPose::DownBack : SkinPose::LeftBack;
}

// The weapon of a projectile object, if it is one.
const Weapon* ProjectileWeapon(const GameObject* g) {
    auto* p = g->GetComponent<Projectile>();
    return p ? p->weapon.get() : nullptr;
}

}  // namespace

// --- life ---------------------------------------------------------------------------------------------------

void Player::Awake() {
    // A hero that cannot claim the singleton stays without its parts; Start and Update skip it
    // because they compare instance with this.
    if (!ClaimSingleton(instance, this)) return;
    if (!player) player = gameObject();
    rb2d = gameObject()->GetComponent<Rigidbody2D>();
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
}

void Player::Start() {
    if (instance != this || setUp_) return;
    // Set before the work begins, because FightSetUp calls LoadNewWeapon and SelectWeapon, which
    // call Start again; set afterwards, the calls would recurse without end.
    setUp_ = true;
    AllScenesSetUp();
    if (configMode == ConfigMode::FightScene) FightSetUp();
    else TestSetUp();
}

void Player::OnDestroy() {
    if (whileFiringEvent) whileFiringEvent.Stop(audio::StopMode::AllowFadeOut);
    ReleaseSingleton(instance, this);
}

void Player::AllScenesSetUp() {
    rb2d = gameObject()->GetComponent<Rigidbody2D>();
    // Without active player data the equipment and skin already on the hero stay as they are.
    if (progress::PlayerData* data = progress::PlayerData::ActiveData()) {
        equipment = store::Equipment::LoadEquipped();
        skin = store::PlayerSkin::LoadFromResources(data->skinEquipped);
    }
    for (const auto& e : equipment) {
        if (!e) continue;
        // Hearts add up while drag factors multiply: two items with factors 0.5 and 0.8 leave 0.4
        // of the body's drag.
        maxHealth += e->heartsAdd;
        if (rb2d) rb2d->SetLinearDrag(rb2d->linearDrag() * e->wexoDragMult);
    }
    // Equipment that takes hearts away never leaves the hero without one to lose.
    maxHealth = std::max(maxHealth, 1);
    ShowSprite(SkinPose::DownNeutral);
    // Remembered because TurnToAim overwrites the object's scale with this value, negated in x for
    // the right-facing pose.
    playerScale = gameObject()->localScale.x;
}

void Player::FightSetUp() {
    weaponInstances.assign(kFightSlots, WeaponInstance{});
    progress::PlayerData* data = progress::PlayerData::ActiveData();
    // With player data the slots start empty and are filled from the saved ids; without it,
    // weapons set beforehand are kept and the list is only brought to three slots.
    if (data) weapons.assign(kFightSlots, nullptr);
    else weapons.resize(kFightSlots);
    for (int k = 0; k < kFightSlots; ++k) {
        std::shared_ptr<Weapon> w = weapons[k];
        if (data) {
            w = Weapon::LoadFromResources(data->currentWeaponIds[k]);
            // A saved id that does not load falls back to the element at the slot's own index, so
            // slot 2 gets ElementIds[2].
            if (!w) w = Weapon::LoadFromResources(std::string(crafting::GameConfigs::ElementIds[k]));
        }
        // Going through LoadNewWeapon applies the equipment and fills the slot's box, so from here
        // on weapons[k] holds the augmented weapon, not the loaded one.
        LoadNewWeapon(w, k);
        if (k < static_cast<int>(weaponBoxes.size()) && weaponBoxes[k] && weaponBoxes[k]->weaponButton) {
            // The handler holds a Ref and tests it, so a button that outlives the hero does
            // nothing when pressed.
            Ref<Player> self(this);
            weaponBoxes[k]->weaponButton->onClick.Subscribe([self, k] {
                if (self) self->SelectWeapon(k);
            });
        }
    }
    for (int k = 0; k < kFightSlots; ++k)
        if (weapons[k]) {
            // The first filled slot becomes current: with slot 0 empty and slot 1 filled, slot 1.
            // If all are empty the index stays -1 and UseItem returns early.
            SelectWeapon(k);
            break;
        }
    // Must follow AllScenesSetUp, which has by now added the equipment's hearts to maxHealth.
    currentHealth = maxHealth;
    heartImages.clear();
    if (heartsContainer && !heartTemplate.empty())
        for (int i = 0; i < maxHealth; ++i)
            if (GameObject* heart = Instantiate(heartTemplate, heartsContainer.get())) {
                heart->localScale = {1, 1};
                if (auto* image = heart->GetComponent<ui::Image>()) {
                    image->sprite = heartFull;
                    // SetHealth addresses the images by position, so they are kept in the order in
                    // which the hearts were created.
                    heartImages.push_back(image);
                }
            }
}

void Player::TestSetUp() {
    // One empty slot, which the stage fills through LoadNewWeapon; there are no boxes, hearts or
    // saved weapons to prepare.
    weapons.assign(1, nullptr);
    weaponInstances.assign(1, WeaponInstance{});
}

// --- weapons ------------------------------------------------------------------------------------------------

void Player::LoadNewWeapon(const std::shared_ptr<Weapon>& newWeapon, int slot) {
    Start();  // a stage may hand over a weapon before the hero's first frame
    if (slot < 0 || slot >= static_cast<int>(weapons.size()) || slot >= static_cast<int>(weaponInstances.size())) {
        LogErrorF("Player: no weapon slot {}", slot);
        return;
    }
    auto w = Weapon::GetAugmentedWeapon(newWeapon, equipment);
    weapons[slot] = w;
    if (slot < static_cast<int>(weaponBoxes.size()) && weaponBoxes[slot]) {
        WeaponBoxManager* box = weaponBoxes[slot];
        if (box->weaponImage) box->weaponImage->sprite = w ? w->artwork : nullptr;
        box->weaponCooldownMax = w ? w->ShotCooldown() : 0;
    }
    // A fresh instance drops the old weapon's cooldown and its place in a multiweapon's order.
    weaponInstances[slot] = WeaponInstance{w};
    // UseItem fires currentWeapon, not weapons[index], so replacing the selected slot must update
    // both.
    if (slot == currentWeaponIndex) currentWeapon = w;
}

void Player::SelectWeapon(int i) {
    Start();
    if (i < 0 || i >= static_cast<int>(weapons.size())) return;
    // Has to come before currentWeapon changes, since the sound being stopped belongs to the old
    // weapon.
    Weapon::StopSoundsWhileFiring(gameObject(), currentWeapon.get(), whileFiringEvent);
    currentWeapon = weapons[i];
    currentWeaponIndex = i;
    if (!currentWeapon || !currentWeapon->multiweaponIndexPersists) {
        weaponInstances[i].multiweaponOrderIndex = 0;
        isFiring = false;
    }
    float now = Now();
    for (size_t j = 0; j < weapons.size() && j < weaponInstances.size(); ++j) {
        float& c = weaponInstances[j].cooldown;
        // Every slot is held back, so switching to and fro cannot win an earlier shot. The wait is
        // only ever lengthened: at time 10 with a switch cooldown of 0.25, a slot ready at 9 moves
        // to 10.25, while one ready at 12 stays at 12.
        c = std::max(c, now + weaponSwitchCooldown);
        if (j < weaponBoxes.size() && weaponBoxes[j]) weaponBoxes[j]->SetCooldown(c, -1);
    }
    for (size_t j = 0; j < weaponBoxes.size(); ++j)
        if (weaponBoxes[j] && weaponBoxes[j]->weaponImage)
            weaponBoxes[j]->weaponImage->color = static_cast<int>(j) == i ? Color::White() : greyOutColor;
}

// Fires at most one shot per call. Callers repeat it every frame, and calls during the cooldown
// return before anything is changed.
void Player::UseItem(Vec2 target) {
    Start();
    if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(weaponInstances.size())) return;
    WeaponInstance& s = weaponInstances[currentWeaponIndex];
    float now = Now();
    if (!(s.cooldown < now) || !currentWeapon) return;  // strictly: a slot is not ready at the very moment
    std::shared_ptr<Weapon> w = currentWeapon;
    // An AllAtOnce multiweapon is passed on whole. Any other kind is narrowed to one member here,
    // and that member's cooldown, push and sound are the ones used below.
    if (w->weaponType == WeaponType::Multiweapon && w->multiweaponType != MultiweaponType::AllAtOnce) {
        w = w->PickMember(s.multiweaponOrderIndex);
        if (!w) return;  // a multiweapon without members fires nothing
    }
    float cooldown = w->ShotCooldown();
    // Stored as the moment the wait ends, not as a duration: a shot at time 10 with a cooldown of
    // 0.5 allows the next one only after 10.5.
    s.cooldown = now + cooldown;
    if (currentWeaponIndex < static_cast<int>(weaponBoxes.size()) && weaponBoxes[currentWeaponIndex])
        weaponBoxes[currentWeaponIndex]->SetCooldown(s.cooldown, cooldown);
    GameObject* origin = player ? player.get() : gameObject();
    Vec2 aim = target - origin->position();
    float push = w->ShotMoveSpeed();
    TurnToAim(aim, push);
    // The push is added to the present velocity, so it builds up over quick shots. With the
    // multiplier at 1.25, a push of 4 adds 5 along the aim, and a negative push drives him
    // backwards.
    if (push != 0 && rb2d) rb2d->SetVelocity(rb2d->velocity() + aim.Normalized() * (push * itemMovespeedMultiplier));
    std::string loop = w->ShotSfxWhileFiring();
    // isFiring is still false on the first shot of a burst, so the loop starts once and not again
    // with each shot; that is why the flag is set only at the end. Event names the audio system
    // does not know are passed over.
    if (!isFiring && !loop.empty() && audio::Audio().IsEventKnown(loop)) {
        whileFiringEvent = audio::Audio().CreateInstance(loop);
        Ref<GameObject> self(gameObject());
        whileFiringEvent.AttachTo([self]() -> std::optional<Vec2> {
            if (self) return self->position();
            return std::nullopt;
        });
        whileFiringEvent.Start();
    }
    w->Load(origin->position(), aim.Normalized(), gameObject(), false);
    isFiring = true;
}

// --- poses ----------------------------------------------------------------------------------------------------

SpritePtr Player::PoseSprite(SkinPose d) const { return skin ? skin->Sprite(d) : nullptr; }

void Player::ShowSprite(SkinPose d) {
    if (spriteRenderer) spriteRenderer->sprite = PoseSprite(d);
}

void Player::TurnToAim(Vec2 aim, float moveSpeed) {
    // An aim of no length has no angle: the facing stays.
    if ((aim.x != 0 || aim.y != 0) && std::isfinite(aim.x) && std::isfinite(aim.y)) {
        // Undoes the mirroring of an earlier right-facing aim, so that only the first branch below
        // has to set it.
        gameObject()->localScale = {playerScale, playerScale};
        // To a thousandth of a degree: a diagonal aim is exactly on its boundary whatever the float noise.
        float a = std::round(AngleUtils::GetAngle(aim) * 1000) / 1000;
        // Each boundary belongs to one side only: -45 is Right, 45 is Up, 135 and -135 are Left,
        // and what remains, such as -90, is Down.
        if (a >= -45 && a < 45) {
            spriteDirection = SpriteDirection::Right;
            ShowSprite(SkinPose::LeftNeutral);
            gameObject()->localScale = {-playerScale, playerScale};  // the left poses, mirrored
        } else if (a >= 45 && a < 135) {
            spriteDirection = SpriteDirection::Up;
            ShowSprite(SkinPose::UpNeutral);
        } else if (a >= 135 || a <= -135) {  // both diagonals to the left face left
            spriteDirection = SpriteDirection::Left;
            ShowSprite(SkinPose::LeftNeutral);
        } else {
            spriteDirection = SpriteDirection::Down;
            ShowSprite(SkinPose::DownNeutral);
        }
    }
    // An earlier pose still waiting would otherwise switch to its own neutral sprite in the middle
    // of the new lunge, perhaps facing another way.
    poseRoutine.Stop();
    poseRoutine = StartCoroutine(Pose(moveSpeed, spriteDirection));
}

Routine Player::Pose(float moveSpeed, SpriteDirection facing) {
    // A shot without push has no lunge, so the sprite already shown is left alone.
    if (moveSpeed == 0) co_return;
    ShowSprite(moveSpeed > 0 ? LungeOf(facing) : BackOf(facing));
    // A stronger push holds the pose longer: at the default multiplier of 0.01, a push of 20 holds
    // it for 0.2 seconds, and the sign does not matter.
    co_await WaitSeconds{weaponUseAnimDurationMultiplier * std::fabs(moveSpeed)};
    ShowSprite(NeutralOf(facing));
}

// --- hearts --------------------------------------------------------------------------------------------------

void Player::SetHealth(int h) {
    if (isLosing || isWinning) return;
    // Only a loss he survives earns invulnerability; healing and the final hit do not.
    if (h >= 1 && h < currentHealth) {
        // Must be set before the routine starts, because InvulnerabilityLook copies it as its own
        // end time.
        invulnerableTime = Now() + invulnerabilityTime;
        StartCoroutine(InvulnerabilityLook());
    }
    currentHealth = h;
    // Heart i is full while i is below h: with h at 2 and three hearts, the first two are full and
    // the last is empty.
    for (int i = 0; i < maxHealth && i < static_cast<int>(heartImages.size()); ++i)
        if (heartImages[i]) heartImages[i]->sprite = i < h ? heartFull : heartEmpty;
    if (h <= 0) {
        // Set before LoseLevel, so health changes made from there on return at the top.
        isLosing = true;
        Weapon::StopSoundsWhileFiring(gameObject(), currentWeapon.get(), whileFiringEvent);
        if (FightFlow::instance) FightFlow::instance->LoseLevel();
    }
}

Routine Player::InvulnerabilityLook() {
    if (!spriteRenderer) co_return;
    // A second hit during the look keeps the material from before the first.
    if (!lookRunning_) materialBeforeLook_ = spriteRenderer->material();
    lookRunning_ = true;
    spriteRenderer->SetMaterial(invulnerableMaterial);
    // The end time also identifies this look. Health lost at times 10 and 11 with a spell of 3
    // gives ends of 13 and 14: the first routine sees the value change and leaves without
    // restoring, and the second restores the material at 14.
    float until = invulnerableTime;
    co_await WaitUntil{[this, until] { return Now() >= until || invulnerableTime != until; }};
    if (invulnerableTime != until) co_return;  // a later look took over
    spriteRenderer->SetMaterial(materialBeforeLook_);
    lookRunning_ = false;
}

void Player::HitRule() {
    // The comparison is strict, so a hit at time 10 with a spell of 3 shields him up to and
    // including 13. The field starts at the lowest float, which lets the very first hit count.
    if (invulnerableTime < Now()) {
        SetHealth(currentHealth - 1);
        hasBeenHit = true;
    }
}

// --- input and contacts -------------------------------------------------------------------------------------

bool Player::PointerOverInterface() const {
    // A slot box ("WeaponBox") never lets a shot through; nor does any other control or window under the
    // pointer (the options button, an open window): pressing them is not aiming.
    return !ui::RaycastAll(Input::pointerPosition()).empty();
}

void Player::Update() {
    // On the test-firing stage the pointer is not read at all; shots come from direct calls to
    // UseItem.
    if (instance != this || configMode != ConfigMode::FightScene || isLosing || isWinning) return;
    if (Input::pointerHeld()) {
        // Only the shot is skipped here. isFiring stays set until the button is released, so
        // sliding over a control does not end the burst.
        if (Engine::Get().time.timeScale <= 0 || PointerOverInterface()) return;
        Camera* cam = camera ? camera.get() : Camera::main();
        if (cam) UseItem(cam->ScreenToWorld(Input::pointerPosition()));
    } else if (isFiring) {
        // Clearing the flag lets the next press start the firing loop again.
        isFiring = false;
        Weapon::StopSoundsWhileFiring(gameObject(), currentWeapon.get(), whileFiringEvent);
    }
}

void Player::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    const std::string tag = o->tag;
    Vec2 away = (gameObject()->position() - o->position()).Normalized();
    auto pushAway = [&](float speed) {
        // Replaces the velocity instead of adding to it, so the hero's own speed does not weaken
        // or strengthen the push.
        if (rb2d) rb2d->SetVelocity(away * speed);
    };
    if (tag == "Enemy") {
        // The push happens even while he is invulnerable, since only HitRule looks at that. An
        // object tagged as an enemy but without this part still costs a heart.
        if (auto* enemy = FindPart<EnemyContact>(o)) {
            pushAway(enemy->AttackKnockBackPlayer());
            enemy->KnockBack(-away);
        }
        HitRule();
    } else if (tag == "EnemyProjectile") {
        // The weapon is read before the projectile is destroyed, because the push needs its
        // knockback.
        if (const Weapon* w = ProjectileWeapon(o)) pushAway(w->knockback);
        Destroy(o);
        HitRule();
    } else if (tag == "Block") {
        // A block shoves the hero but takes no heart and is not used up.
        if (const Weapon* w = ProjectileWeapon(o)) pushAway(w->knockback);
    } else if (tag == "Projectile") {
        if (const Weapon* w = ProjectileWeapon(o); w && w->collidesWithPlayer) pushAway(w->knockback);
    } else if (tag == "ItemDrop") {
        if (auto* drop = FindPart<Pickup>(o)) drop->GetPickedUp();
    }
    if (tag == "LevelEnd" && !isLosing && !isWinning && IsAlive()) {
        Weapon::StopSoundsWhileFiring(gameObject(), currentWeapon.get(), whileFiringEvent);
        // Set before WinLevel, so that a hit arriving afterwards can no longer cost a heart or
        // lose the level.
        isWinning = true;
        if (FightFlow::instance) FightFlow::instance->WinLevel();
    }
}

}  // namespace wexo::combat
