// Firing a weapon: the member of a multiweapon that fires, what a shot costs the slot, and spawning the
// slash or projectile.
#include <algorithm>
#include <set>

#include "combat/angle_utils.h"
#include "combat/mini_fight_manager.h"
#include "combat/player.h"
#include "combat/projectile.h"
#include "combat/slash.h"
#include "combat/weapon.h"
#include "combat/weapon_templates.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// Members all fire together: their own members too when they are AllAtOnce themselves. A multiweapon met
// again inside itself is skipped (a weapon that lists itself), and one shot spawns at most kMaxVolley
// members, however the lists nest.
constexpr int kMaxVolley = 64;

// Walks the lists depth first, in order, and calls f on each member that is not itself AllAtOnce;
// a Randomized or Ordered multiweapon therefore counts as one member. The budget is shared by the
// whole walk, nested lists included.
template <class F>
void ForEachAllAtOnceMember(const Weapon& w, F&& f, std::set<const Weapon*>& path, int& budget) {
    if (!path.insert(&w).second) return;
    for (const auto& m : w.multiweapons) {
        if (!m || budget <= 0) continue;
        if (m->weaponType == WeaponType::Multiweapon && m->multiweaponType == MultiweaponType::AllAtOnce) {
            ForEachAllAtOnceMember(*m, f, path, budget);
        } else {
            // Only a member handed to f costs budget, not the nested list it came from. A flat
            // list of 100 members gives 64 calls and the last 36 are passed over.
            --budget;
            f(m);
        }
    }
    // Only the chain from the outermost weapon down to this one is remembered. A nested
    // multiweapon listed twice side by side is thus walked twice, and only one found inside itself
    // is skipped.
    path.erase(&w);
}

template <class F>
void ForEachAllAtOnceMember(const Weapon& w, F&& f) {
    // Each walk starts with an empty path and a full budget, so cooldown, move speed and spawning
    // cover the same members while the lists stay unchanged.
    std::set<const Weapon*> path;
    int budget = kMaxVolley;
    ForEachAllAtOnceMember(w, f, path, budget);
}

bool IsAllAtOnce(const Weapon& w) {
    return w.weaponType == WeaponType::Multiweapon && w.multiweaponType == MultiweaponType::AllAtOnce;
}

// Where spawned objects go: the test stage's container while the hero is on the stage.
GameObject* SpawnContainer() {
    // Null comes back when the hero is not in the craft test mode or there is no manager, and Load
    // passes it on to Instantiate as it is.
    if (Player::instance && Player::instance->configMode == ConfigMode::CraftSceneTest && MiniFightManager::instance)
        return MiniFightManager::instance->testFightSceneTransform.get();
    return nullptr;
}

}  // namespace

// Drops the data that the current type has no use for, so weaponType must be set before the call:
// what is cleared here cannot be brought back from the weapon itself.
void Weapon::ClearUnusedProperties() {
    if (weaponType == WeaponType::Multiweapon) {
        prefab.clear();
        weaponEffects.clear();
        statusEffects.clear();
        weaponEffectPaths.clear();
        statusEffectPaths.clear();
    } else {
        multiweapons.clear();
        multiweaponIds.clear();
    }
}

// The caller keeps orderIndex between shots, and only an Ordered weapon changes it. Null means
// there is no single member to fire: a plain weapon, an empty list or AllAtOnce.
std::shared_ptr<Weapon> Weapon::PickMember(int32_t& orderIndex) const {
    if (weaponType != WeaponType::Multiweapon || multiweapons.empty()) return nullptr;
    const int32_t count = static_cast<int32_t>(multiweapons.size());
    switch (multiweaponType) {
    case MultiweaponType::Randomized: return multiweapons[Random::RangeInt(0, count)];
    case MultiweaponType::Ordered: {
        // Brings any index into the range 0 to count - 1, even one kept from a longer list. The
        // remainder keeps its sign in C++, hence the added count: with 3 members, 7 becomes 1 and
        // -1 becomes 2.
        orderIndex = ((orderIndex % count) + count) % count;
        auto member = multiweapons[orderIndex];
        // Saved already moved on and wrapped: after the last of 3 members, index 2, the next shot
        // starts again at 0.
        orderIndex = (orderIndex + 1) % count;
        return member;
    }
    case MultiweaponType::AllAtOnce: return nullptr;
    }
    return nullptr;
}

// An AllAtOnce shot lasts as long as its slowest member: cooldowns of 0.5 and 1.2 give 1.2, and an
// empty list gives 0. Randomized and Ordered weapons use their own cooldown.
float Weapon::ShotCooldown() const {
    if (!IsAllAtOnce(*this)) return cooldown;
    float longest = 0;
    ForEachAllAtOnceMember(*this, [&](const std::shared_ptr<Weapon>& m) { longest = std::max(longest, m->cooldown); });
    return longest;
}

// Signed speeds add up, so members with 3 and -1 move the hero at 2.
float Weapon::ShotMoveSpeed() const {
    if (!IsAllAtOnce(*this)) return moveSpeed;
    float sum = 0;
    ForEachAllAtOnceMember(*this, [&](const std::shared_ptr<Weapon>& m) { sum += m->moveSpeed; });
    return sum;
}

// The weapon's own sound wins. Without one, an AllAtOnce weapon takes the first sound found in
// member order, so that one volley has one firing sound.
std::string Weapon::ShotSfxWhileFiring() const {
    if (!IsAllAtOnce(*this) || !sfxWhileFiring.empty()) return sfxWhileFiring;
    std::string first;
    ForEachAllAtOnceMember(*this, [&](const std::shared_ptr<Weapon>& m) {
        if (first.empty()) first = m->sfxWhileFiring;
    });
    return first;
}

// Returns what was spawned, or an empty list on failure. A Randomized or Ordered weapon stops at
// the type check below, so its member has to be chosen with PickMember before the call.
std::vector<GameObject*> Weapon::Load(Vec2 position, Vec2 direction, GameObject* parent, bool ignoreStartVelocity) {
    std::vector<GameObject*> spawned;
    if (IsAllAtOnce(*this)) {
        ForEachAllAtOnceMember(*this, [&](const std::shared_ptr<Weapon>& m) {
            // The walk has already opened up the AllAtOnce lists, so this inner call goes straight
            // to spawning one object or to an error.
            auto more = m->Load(position, direction, parent, ignoreStartVelocity);
            spawned.insert(spawned.end(), more.begin(), more.end());
        });
        return spawned;
    }
    if (weaponType != WeaponType::MeleeSlash && weaponType != WeaponType::Projectile) {
        LogError("Weapon type not implemented.");
        return spawned;
    }
    // Has to come before the template lookup, which would otherwise depend on someone else having
    // registered the templates.
    RegisterWeaponTemplates();
    std::string templateName = WeaponTemplateName(prefab);
    if (templateName.empty() || !Engine::Get().templates.Has(templateName)) {
        LogErrorF("Weapon {}: no template \"{}\" to spawn", name, prefab);
        return spawned;
    }
    // The slash or projectile is handed a shared pointer. Locking weak_from_this gives null for a
    // weapon that no shared_ptr owns, where shared_from_this would throw.
    std::shared_ptr<Weapon> self = weak_from_this().lock();
    if (!self) self = std::make_shared<Weapon>(*this);  // a record not held by anyone: spawn a copy
    GameObject* go = Instantiate(templateName, SpawnContainer());
    if (!go) return spawned;
    // Position and rotation are set before the behaviour's Load, which therefore finds the object
    // already in place and turned.
    go->SetPosition(position);
    go->SetRotation(AngleUtils::GetQuaternion(direction));
    if (weaponType == WeaponType::MeleeSlash) {
        if (auto* slash = go->GetComponent<Slash>()) slash->Load(self, parent);
        else LogErrorF("Template \"{}\" has no slash behaviour for {}", templateName, name);
    } else {
        if (auto* projectile = go->GetComponent<Projectile>()) projectile->Load(self, direction, ignoreStartVelocity);
        else LogErrorF("Template \"{}\" has no projectile behaviour for {}", templateName, name);
    }
    spawned.push_back(go);
    return spawned;
}

}  // namespace wexo::combat
