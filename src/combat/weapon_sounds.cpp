// The sounds of spawned slashes and projectiles, by the event paths of their weapon.
#include "combat/weapon.h"
#include "platform/core/game_object.h"

namespace wexo::combat {

using platform::GameObject;
using platform::Ref;
namespace audio = platform::audio;

namespace {

bool Known(const std::string& path) { return !path.empty() && audio::Audio().IsEventKnown(path); }

// Follows the object while it lives; the sound keeps its last place afterwards.
audio::PositionGetter Follow(GameObject* object) {
    Ref<GameObject> ref(object);
    return [ref]() -> std::optional<platform::Vec2> {
        if (GameObject* g = ref.get()) return g->position();
        return std::nullopt;
    };
}

}  // namespace

audio::EventInstance Weapon::PlaySounds(GameObject* object, const Weapon& weapon) {
    if (!object) return {};
    if (Known(weapon.sfxOnCreate)) audio::Audio().PlayOneShotAttached(weapon.sfxOnCreate, Follow(object));
    if (!Known(weapon.sfxWhileAlive)) return {};
    audio::EventInstance loop = audio::Audio().CreateInstance(weapon.sfxWhileAlive);
    loop.AttachTo(Follow(object));
    loop.Start();
    return loop;
}

void Weapon::PlayOnHitSound(GameObject* object, const Weapon& weapon) {
    if (object && Known(weapon.sfxOnHit)) audio::Audio().PlayOneShot(weapon.sfxOnHit, object->position());
}

void Weapon::PlayOnDeathSound(GameObject* object, const Weapon& weapon) {
    if (object && Known(weapon.sfxOnDeath)) audio::Audio().PlayOneShot(weapon.sfxOnDeath, object->position());
}

// The loop is stopped whatever the weapon's own path says: a multiweapon's loop is its member's, so
// asking the multiweapon would leave the member's loop playing for ever.
void Weapon::StopSoundsWhileFiring(GameObject*, const Weapon* weapon, audio::EventInstance& instance) {
    if (weapon && instance.IsValid()) instance.Stop(audio::StopMode::AllowFadeOut);
}

void Weapon::StopSoundsWhileAlive(GameObject*, const Weapon* weapon, audio::EventInstance& instance) {
    if (weapon && instance.IsValid()) instance.Stop(audio::StopMode::AllowFadeOut);
}

}  // namespace wexo::combat
