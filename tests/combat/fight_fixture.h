#pragma once
// An engine stepping the fight's physics in fixed steps, with the weapon templates registered, small
// weapons made in code and a square artwork so spawned objects have a body to touch with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "combat/projectile.h"
#include "combat/slash.h"
#include "combat/weapon.h"
#include "combat/weapon_templates.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"
#include "platform/ui/event_system.h"

namespace wexo::fixtures {

// A 50x50 opaque square: half a unit across.
inline platform::SpritePtr SquareArtwork() {
    static platform::SpritePtr sprite = [] {
        platform::Image img;
        img.width = img.height = 50;
        img.rgba.assign(50 * 50 * 4, 255);
        return platform::Sprite::Create(platform::Texture::FromImage(img), "Square");
    }();
    return sprite;
}

inline std::shared_ptr<combat::Weapon> MakeWeapon(combat::WeaponType type,
                                                  const std::function<void(combat::Weapon&)>& adjust = {}) {
    auto w = std::make_shared<combat::Weapon>();
    w->name = "Test";
    w->weaponType = type;
    w->artwork = SquareArtwork();
    if (type == combat::WeaponType::MeleeSlash) {
        w->prefab = "Slash";
        w->secondsToLive = 0.1f;
    } else if (type == combat::WeaponType::Projectile) {
        w->prefab = "Projectile";
        w->secondsToLive = 5;
        w->launchVelocity = 10;
        w->knockback = 1;
    }
    if (adjust) adjust(*w);
    return w;
}

inline std::shared_ptr<combat::Weapon> MakeMultiweapon(combat::MultiweaponType type,
                                                       std::vector<std::shared_ptr<combat::Weapon>> members) {
    auto w = MakeWeapon(combat::WeaponType::Multiweapon);
    w->multiweaponType = type;
    w->multiweapons = std::move(members);
    return w;
}

class FightTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        // The game's built assets: materials, sounds and the catalogue's weapons.
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
        platform::Input::Reset();
        platform::ui::EventSystem::Get().Reset();
        engine.pollInput = [] { platform::Input::BeginFrame(); };
        engine.scenes.LoadPersistentScene("Fight", [](platform::Scene&) {});
        combat::RegisterWeaponTemplates();
    }
    void TearDown() override {
        engine.DestroyAll();
        platform::Input::Reset();
    }
    // Fixed steps of 0.02 s, one a frame.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(engine.time.fixedDeltaTime);
    }
    // A projectile of a template ("Projectile", "Block", "EnemyProjectile") launched from `at`.
    combat::Projectile* Launch(const char* templ, std::shared_ptr<combat::Weapon> w, platform::Vec2 at,
                               platform::Vec2 direction, bool ignoreStartVelocity = false) {
        w->prefab = templ;
        auto spawned = w->Load(at, direction, nullptr, ignoreStartVelocity);
        EXPECT_EQ(spawned.size(), 1u);
        return spawned.empty() ? nullptr : spawned[0]->GetComponent<combat::Projectile>();
    }
    static platform::Collider2D& ColliderOf(platform::Component* c) {
        return *c->gameObject()->GetComponent<platform::Collider2D>();
    }
    platform::Engine engine;
};

}  // namespace wexo::fixtures
