/*
 * Builds the objects that slashes and projectiles are instantiated from and hands their factories
 * to the engine's template registry. Both factories start from SpawnBase, which adds the shared
 * parts, and then attach their own behaviour. RegisterWeaponTemplates has to run before anything
 * is spawned under these names.
 */
#include "combat/weapon_templates.h"

#include "combat/projectile.h"
#include "combat/slash.h"
#include "combat/weapon_effect_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

GameObject* SpawnBase(const char* name, GameObject* parent, int sortingOrder, RigidbodyType2D bodyType) {
    auto* go = GameObject::Create(name, parent);
    go->tag = name;
    go->AddComponent<SpriteRenderer>()->sortingOrder = sortingOrder;
    go->AddComponent<Rigidbody2D>()->bodyType = bodyType;
    go->AddComponent<SpriteCollider2D>()->isTrigger = true;
    go->AddComponent<WeaponEffectManager>();
    return go;
}

GameObject* MakeSlash(GameObject* parent) {
    auto* go = SpawnBase(kSlashTemplate, parent, kSlashOrder, RigidbodyType2D::Kinematic);
    go->AddComponent<Slash>();
    return go;
}

// The lambda keeps the bare pointer, not a copy of the text, so the name must outlive the registry
// entry; the string literals passed below do.
TemplateFactory ProjectileFactory(const char* name) {
    return [name](GameObject* parent) {
        auto* go = SpawnBase(name, parent, kProjectileOrder, RigidbodyType2D::Dynamic);
        // A projectile's effects push the projectile itself (a rocket's exhaust); a slash's push its wielder.
        go->GetComponent<WeaponEffectManager>()->parentRb2d = go->GetComponent<Rigidbody2D>();
        auto* p = go->AddComponent<Projectile>();
        p->stolenProjectileShader = Material::Load("Materials/StolenProjectile");
        return go;
    };
}

}  // namespace

// "Weapons/Slash" has its last '/' at 7, so the text from 8, "Slash", is returned. A name without
// a folder comes back whole, and one ending in '/' gives an empty string.
std::string WeaponTemplateName(std::string_view prefab) {
    size_t slash = prefab.rfind('/');
    return std::string(slash == std::string_view::npos ? prefab : prefab.substr(slash + 1));
}

void RegisterWeaponTemplates() {
    auto& templates = Engine::Get().templates;
    if (!templates.Has(kSlashTemplate)) templates.Register(kSlashTemplate, MakeSlash);
    for (const char* name : {kProjectileTemplate, kBlockTemplate, kEnemyProjectileTemplate})
        if (!templates.Has(name)) templates.Register(name, ProjectileFactory(name));
}

}  // namespace wexo::combat
