// The test-firing stage as a part of another screen: its hero fires its one weapon to the right or at
// random, paced by the cooldown; shots live under its container and show only in its own picture.
#include <gtest/gtest.h>

#include "combat/mini_fight_manager.h"
#include "combat/player.h"
#include "combat/weapon_lab.h"
#include "fight_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

using namespace wexo;
using combat::Weapon;
using combat::WeaponType;
using platform::GameObject;
using platform::Vec2;

namespace {

class WeaponLabTest : public fixtures::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        renderer = platform::Renderer::CreateHeadless(320, 180);
        lab = combat::WeaponLab::Build({.pictureWidth = 320, .pictureHeight = 180});
    }
    void TearDown() override {
        FightTest::TearDown();
        renderer.reset();
    }
    std::unique_ptr<platform::Renderer> renderer;
    combat::WeaponLab lab;
};

TEST_F(WeaponLabTest, FiresToTheRightPacedByTheCooldownIntoItsOwnPicture) {
    auto bolt = fixtures::MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.cooldown = 0.5f, w.launchVelocity = 4; });
    lab.manager->LoadNewWeapon(bolt);
    EXPECT_EQ(combat::Player::instance, lab.hero);
    EXPECT_EQ(lab.hero->currentWeaponIndex, 0);
    Step();
    platform::Image before = lab.Picture(*renderer);
    lab.manager->ToggleFire(true);
    Step(30);  // 0.6 s: the switch wait, one shot, and the next not yet
    ASSERT_EQ(lab.container->childCount(), 1);
    GameObject* shot = lab.container->GetChild(0);
    EXPECT_EQ(shot->name, "Projectile");
    Vec2 offset = shot->position() - lab.hero->gameObject()->position();
    EXPECT_GT(offset.x, 0.5f) << "to the right";
    EXPECT_NEAR(offset.y, 0, 0.05f);
    Step(25);
    EXPECT_EQ(lab.container->childCount(), 2);

    // The shot shows in the stage's picture, not on the screen.
    platform::Image after = lab.Picture(*renderer);
    Vec2 px = lab.camera->WorldToScreen(shot->position());
    EXPECT_NE(after.At(static_cast<int>(px.x), static_cast<int>(px.y)), before.At(static_cast<int>(px.x), static_cast<int>(px.y)));
    EXPECT_EQ(platform::Camera::main(), nullptr) << "the stage's camera is not the screen's";

    lab.manager->ToggleFire(false);
    lab.manager->ToggleRandomFire(true);
    Step(100);
    EXPECT_GE(lab.container->childCount(), 4);
    EXPECT_LT(Vec2::Distance(lab.hero->gameObject()->position(), lab.manager->playerOriginalPosition), 1.5f)
        << "the hero drifts back to his spot";
}

TEST_F(WeaponLabTest, SlashesCircleTheStageHeroAndGoWithTheStage) {
    auto sword = fixtures::MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.cooldown = 0.3f, w.secondsToLive = 1; });
    lab.manager->LoadNewWeapon(sword);
    lab.manager->ToggleFire(true);
    Step(20);
    ASSERT_GE(lab.container->childCount(), 1);
    GameObject* slash = lab.container->GetChild(0);
    EXPECT_NEAR(Vec2::Distance(slash->position(), lab.hero->gameObject()->position()), sword->radius, 1e-3);
    platform::Ref<GameObject> ref(slash);
    platform::Destroy(lab.root);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(combat::MiniFightManager::instance, nullptr);
    EXPECT_EQ(combat::Player::instance, nullptr);
}

}  // namespace
