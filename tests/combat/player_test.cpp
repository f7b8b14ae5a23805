// The hero: facing and poses, strict and switch cooldowns, slot hotkeys, a pointer over a slot box, the
// hit rule with invulnerability, hearts with equipment, the contact table and the level's end, and
// what the fight set-up takes from the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../crafting/catalogue_fixture.h"
#include "combat/fight_hooks.h"
#include "combat/fight_prefabs.h"
#include "combat/player.h"
#include "combat/weapon_box_manager.h"
#include "fight_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using namespace wexo;
using combat::Player;
using combat::SpriteDirection;
using combat::Weapon;
using combat::WeaponType;
using fixtures::MakeWeapon;
using platform::GameObject;
using platform::Vec2;
using SkinPose = store::PlayerSkin::SkinDirection;

namespace {

// Counts the hero's reports of a won or lost level instead of acting on them, so a test can tell
// one report from two.
struct FlowSpy : combat::FightFlow {
    int wins = 0, losses = 0;
    void WinLevel() override { ++wins; }
    void LoseLevel() override { ++losses; }
};

// A skin whose nine poses are told apart by their names.
std::shared_ptr<store::PlayerSkin> NamedSkin() {
    auto skin = std::make_shared<store::PlayerSkin>();
    for (int i = 0; i < store::PlayerSkin::kDirectionCount; ++i) {
        // Each pose gets its own copy of the artwork because the name is written to it on the next
        // line. With one shared sprite, all nine poses would end up with the last name.
        skin->sprites[i] = std::make_shared<platform::Sprite>(*fixtures::SquareArtwork());
        skin->sprites[i]->name = store::PlayerSkin::DirectionName(static_cast<SkinPose>(i));
    }
    return skin;
}

// Builds a hero with three weapon slots, a HUD and a camera. The tests change fields first and
// then call Step, since the hero takes up its equipment, hearts and first weapon during that first
// step.
class PlayerTest : public fixtures::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // The pointer positions in the tests, such as (1100, 200), are points on this 1280 by 720
        // screen.
        platform::ui::Canvas::SetFallbackScreenSize(1280, 720);
        combat::RegisterHeartTemplate();
        // Installed before the hero exists, so that wins and losses are counted from the start.
        combat::FightFlow::instance = &flow;
        auto* camObject = GameObject::Create("Main Camera");
        camera = camObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 6;
        auto* canvasObject = GameObject::Create("Hud");
        canvasObject->AddComponent<platform::ui::Canvas>();
        canvasObject->AddComponent<platform::ui::RectTransform>();
        hearts = GameObject::Create("HeartsContainer", canvasObject);
        hero = combat::MakeHero(nullptr, combat::ConfigMode::FightScene);
        for (int k = 0; k < 3; ++k) {
            auto* box = combat::MakeWeaponBox(canvasObject, k, std::to_string(k + 1));
            // The boxes stand in a row at x offsets -170, 0 and 170. At 150 wide they leave a gap
            // of 20, so the centre of one box lies in no other.
            box->gameObject()->GetComponent<platform::ui::RectTransform>()->Place({0.5f, 0}, {150, 150}, {(k - 1) * 170.0f, 100});
            hero->weaponBoxes.push_back(box);
        }
        hero->camera = camera;
        hero->heartsContainer = hearts;
        hero->heartTemplate = combat::kHeartTemplate;
        hero->heartFull = fixtures::SquareArtwork();
        // A copy, so that the full and the empty heart are different pointers. The heart tests
        // compare pointers and could not tell them apart if both were the shared artwork.
        hero->heartEmpty = std::make_shared<platform::Sprite>(*fixtures::SquareArtwork());
        hero->skin = NamedSkin();
        // Slot 0 lunges and waits 0.5 s, slot 1 backs off and waits 2 s, and slot 2 keeps the
        // fixture's defaults. The cooldown test relies on these numbers.
        hero->weapons = {sword, bow, MakeWeapon(WeaponType::MeleeSlash)};
    }
    void TearDown() override {
        // The flow is a member of the fixture and dies with it, so the global pointer has to be
        // cleared before then.
        combat::FightFlow::instance = nullptr;
        FightTest::TearDown();
    }
    std::string PoseShown() const { return hero->spriteRenderer->sprite ? hero->spriteRenderer->sprite->name : "none"; }
    // Counts root objects by name. Destruction is deferred, so objects that have been asked to go
    // but are still in the scene are left out.
    int Spawned(const std::string& name) const {
        int n = 0;
        for (auto* g : engine.scenes.GetActiveScene()->GetRootGameObjects()) n += g->name == name && !g->destroyRequested();
        return n;
    }
    // Cooldowns are stored as moments on this clock, not as seconds left, so the tests compare
    // them with Now() plus a wait.
    float Now() const { return static_cast<float>(engine.time.now()); }
    // A projectile of the given template resting right beside the hero.
    combat::Projectile* Beside(const char* templ, const std::function<void(Weapon&)>& adjust = {}) {
        auto w = MakeWeapon(WeaponType::Projectile, adjust);
        // It lies 0.6 to the hero's right, so any push away from it has a negative x. The last
        // argument leaves it without a start velocity, which keeps it there until the test
        // delivers the contact itself.
        return Launch(templ, w, hero->gameObject()->position() + Vec2{0.6f, 0}, {-1, 0}, true);
    }

    FlowSpy flow;
    platform::Camera* camera = nullptr;
    GameObject* hearts = nullptr;
    Player* hero = nullptr;
    std::shared_ptr<Weapon> sword = MakeWeapon(WeaponType::MeleeSlash, [](Weapon& w) { w.cooldown = 0.5f, w.moveSpeed = 4; });
    std::shared_ptr<Weapon> bow = MakeWeapon(WeaponType::Projectile, [](Weapon& w) { w.cooldown = 2, w.moveSpeed = -2; });
};

// Calls TurnToAim directly with a push of zero, which gives the neutral poses, and then with real
// pushes for the timed ones.
TEST_F(PlayerTest, FacesTheAimWithTheLeftPosesMirroredForTheRight) {
    Step();
    EXPECT_EQ(PoseShown(), "DownNeutral") << "a scene starts facing down";
    // The diagonals pin down which quarter owns each border: 45 degrees is Up, -45 is Right, and
    // both 135 and -135 are Left. There are no right-facing poses, so Right shows a Left pose with
    // a negative x scale.
    struct {
        Vec2 aim;
        SpriteDirection facing;
        const char* pose;
        float scaleX;
    } cases[] = {
        {{1, 1}, SpriteDirection::Up, "UpNeutral", 1},         // exactly 45
        {{1, -1}, SpriteDirection::Right, "LeftNeutral", -1},  // exactly -45
        {{-1, 1}, SpriteDirection::Left, "LeftNeutral", 1},    // exactly 135
        {{-1, -1}, SpriteDirection::Left, "LeftNeutral", 1},   // exactly -135
        {{0.2f, -1}, SpriteDirection::Down, "DownNeutral", 1},
        {{1, 0}, SpriteDirection::Right, "LeftNeutral", -1},
    };
    for (const auto& c : cases) {
        hero->TurnToAim(c.aim, 0);
        EXPECT_EQ(hero->spriteDirection, c.facing) << c.aim.x << "," << c.aim.y;
        EXPECT_EQ(PoseShown(), c.pose) << c.aim.x << "," << c.aim.y;
        EXPECT_FLOAT_EQ(hero->gameObject()->localScale.x, c.scaleX * hero->playerScale) << c.aim.x << "," << c.aim.y;
    }
    // The last row left the hero facing Right, so an unchanged facing shows that the zero aim was
    // ignored rather than read as an angle of zero by chance of another facing.
    hero->TurnToAim({0, 0}, 0);
    EXPECT_EQ(hero->spriteDirection, SpriteDirection::Right) << "an aim without an angle keeps the facing";

    // A lunge shows the lunge pose for 0.05 s per unit of push, a backpedal the back pose.
    hero->TurnToAim({0, 1}, 4);
    EXPECT_EQ(PoseShown(), "UpLunge");
    // A push of 4 holds the pose for 4 x 0.05 = 0.2 s, which is ten steps of 0.02 s. After nine
    // the lunge still shows, and after eleven it is over.
    Step(9);
    EXPECT_EQ(PoseShown(), "UpLunge");
    Step(2);
    EXPECT_EQ(PoseShown(), "UpNeutral");
    // The sign of the push chooses the pose: positive is a lunge, negative a step back.
    hero->TurnToAim({-1, 0}, -2);
    EXPECT_EQ(PoseShown(), "LeftBack");
    hero->TurnToAim({0, -1}, 3);  // a new shot replaces the running pose
    EXPECT_EQ(PoseShown(), "DownLunge");
}

// Two rules meet here: a slot fires only when its moment is strictly past, and a switch makes each
// slot wait at least 0.25 s without shortening a longer wait.
TEST_F(PlayerTest, CooldownsAreStrictAndASwitchMakesEverySlotWait) {
    Step();
    ASSERT_EQ(hero->currentWeaponIndex, 0);
    auto& slot = hero->weaponInstances[0];
    // The bound is below 0.25 s because the selection happened within the step that has just run.
    EXPECT_GE(slot.cooldown, Now() + 0.2f) << "the first selection is a switch too";
    // The stored moment is set to exactly now, then to a millisecond earlier. Only the second lets
    // the sword swing, so the comparison must stay strict.
    slot.cooldown = Now();
    hero->UseItem({5, 0});
    EXPECT_EQ(Spawned("Slash"), 0) << "not at the very moment the cooldown ends";
    slot.cooldown = Now() - 0.001f;
    hero->UseItem({5, 0});
    EXPECT_EQ(Spawned("Slash"), 1);
    EXPECT_FLOAT_EQ(slot.cooldown, Now() + 0.5f);
    EXPECT_GT(hero->rb2d->velocity().x, 4.9f) << "a lunge of moveSpeed 4 x 1.25 towards the target";
    EXPECT_TRUE(hero->weaponBoxes[0]->cooldownActive);
    EXPECT_FLOAT_EQ(hero->weaponBoxes[0]->weaponCooldownMax, 0.5f);

    // Gives the bow a wait longer than the switch delay. After the switch, slot 0 keeps the 0.5 s
    // from its swing, slot 1 keeps its 2 s, and only slot 2 gets the plain 0.25 s.
    hero->weaponInstances[1].cooldown = Now() + 2;
    hero->SelectWeapon(2);
    EXPECT_FLOAT_EQ(hero->weaponInstances[0].cooldown, std::max(Now() + 0.5f, Now() + 0.25f));
    EXPECT_FLOAT_EQ(hero->weaponInstances[1].cooldown, Now() + 2) << "a longer wait is kept";
    EXPECT_FLOAT_EQ(hero->weaponInstances[2].cooldown, Now() + 0.25f);
    EXPECT_EQ(hero->weaponBoxes[0]->weaponImage->color, hero->greyOutColor);
    EXPECT_EQ(hero->weaponBoxes[2]->weaponImage->color, platform::Color::White());
    // The cooldown fill empties as time passes, then the timer hides.
    Step();
    // One step of 0.02 s has passed out of 0.25 s, so most of the fill is still there.
    float fill = hero->weaponBoxes[2]->cooldownTimerFill->fillAmount;
    EXPECT_GT(fill, 0.5f);
    // Fifteen steps since the switch make 0.3 s, which is past the 0.25 s wait.
    Step(14);
    EXPECT_FALSE(hero->weaponBoxes[2]->cooldownTimerFill->gameObject()->activeSelf());
}

// Keys and pointer go through the simulated input and are acted on in the following steps, unlike
// the tests that call the hero's methods directly.
TEST_F(PlayerTest, HotkeysSelectSlotsAndAPointerOverASlotBoxNeverFires) {
    Step();
    platform::SetPlatformOverride(platform::PlatformKind::Android);
    // Only this box has its first step under the Android override. The three older boxes went
    // through theirs before it and keep their key labels, so the choice is not made again on later
    // steps.
    auto* phoneBox = combat::MakeWeaponBox(hearts, 3, "4");
    Step();
    platform::ClearPlatformOverride();
    EXPECT_FALSE(phoneBox->hotkeyButton->activeSelf()) << "phones have no number keys";
    EXPECT_TRUE(hero->weaponBoxes[0]->hotkeyButton->activeSelf());
    // Keys count from one and slots from zero, so "2" selects index 1.
    platform::Input::SimulateKey("2");
    Step(2);
    EXPECT_EQ(hero->currentWeaponIndex, 1);
    EXPECT_EQ(hero->currentWeapon, hero->weapons[1]);

    hero->SelectWeapon(0);
    // Twenty steps are 0.4 s, longer than the 0.25 s switch wait. The sword is therefore ready,
    // and only the pointer's place can keep it from swinging.
    Step(20);
    auto box = platform::ui::ScreenRectOf(hero->weaponBoxes[2]->gameObject());
    ASSERT_TRUE(box);
    platform::Input::SimulatePointerDown(box->Center());
    // Held for 0.6 s, which would be time enough for a ready sword to fire.
    Step(30);
    EXPECT_EQ(Spawned("Slash"), 0) << "held over a slot box";
    EXPECT_EQ(hero->currentWeaponIndex, 0);
    platform::Input::SimulatePointerMove({1100, 200});
    // Two steps are far shorter than the sword's 0.5 s cooldown, so holding the pointer gives
    // exactly one slash here.
    Step(2);
    EXPECT_EQ(Spawned("Slash"), 1) << "held over the world, it fires";
    EXPECT_TRUE(hero->isFiring);
    platform::Input::SimulatePointerUp({1100, 200});
    Step();
    EXPECT_FALSE(hero->isFiring);
}

// The contacts are handed to OnTriggerEnter2D directly. What the handler decides can be checked at
// once, but destroyed objects and the hero's look need a Step.
TEST_F(PlayerTest, AHitCostsOneHeartThenInvulnerabilityAndTheLastHeartLoses) {
    Step();
    ASSERT_EQ(hero->heartImages.size(), 3u);
    auto shot = [&] { return Beside("EnemyProjectile", [](Weapon& w) { w.knockback = 6; }); };
    combat::Projectile* p = shot();
    // The raw pointer is of no use once the projectile is destroyed. The Ref turns false then, so
    // it can be asked after the step.
    platform::Ref<GameObject> first(p->gameObject());
    hero->OnTriggerEnter2D(ColliderOf(p));
    Step();
    EXPECT_EQ(hero->GetCurrentHealth(), 2);
    EXPECT_TRUE(hero->hasBeenHit);
    EXPECT_FALSE(first) << "the enemy projectile is gone";
    // The tolerance is wide because a step has run since the push and the hero has drag.
    EXPECT_NEAR(hero->rb2d->velocity().x, -6, 0.5f) << "pushed away at the projectile's knockback";
    // Hearts empty from the last one: with 2 of 3 left, index 2 is empty and index 1 is still
    // full.
    EXPECT_EQ(hero->heartImages[2]->sprite, hero->heartEmpty);
    EXPECT_EQ(hero->heartImages[1]->sprite, hero->heartFull);
    EXPECT_EQ(hero->spriteRenderer->material().name, "Materials/Invulnerable");

    p = shot();
    platform::Ref<GameObject> second(p->gameObject());
    hero->OnTriggerEnter2D(ColliderOf(p));
    Step();
    EXPECT_EQ(hero->GetCurrentHealth(), 2) << "invulnerable: no heart lost";
    EXPECT_FALSE(second) << "but the projectile is still destroyed";

    // 151 steps are 3.02 s, just over the invulnerable time, so the next hit counts again.
    Step(151);  // past the 3 seconds
    EXPECT_EQ(hero->spriteRenderer->material().name, "Materials/Default") << "the look ends with the invulnerability";
    // Set directly to reach the last heart without waiting out another invulnerable spell.
    hero->currentHealth = 1;
    float before = hero->invulnerableTime;
    // No Step follows, so the checks below show that the loss is decided and reported inside the
    // contact itself.
    hero->OnTriggerEnter2D(ColliderOf(shot()));
    EXPECT_EQ(hero->GetCurrentHealth(), 0);
    EXPECT_EQ(hero->invulnerableTime, before) << "no invulnerability on the last heart";
    EXPECT_TRUE(hero->isLosing);
    EXPECT_EQ(flow.losses, 1);
    // Once isLosing is set, health can no longer be raised and the exit no longer counts, so one
    // level cannot report both ends.
    hero->SetHealth(3);
    EXPECT_EQ(hero->GetCurrentHealth(), 0) << "losing is final";
    hero->OnTriggerEnter2D(*GameObject::Create("LevelEnd")->AddComponent<platform::BoxCollider2D>());
    EXPECT_EQ(flow.wins, 0) << "no win after the loss";
}

TEST_F(PlayerTest, HeartsAndDragFollowTheEquipment) {
    auto heart = std::make_shared<store::Equipment>();
    heart->heartsAdd = 2;
    heart->wexoDragMult = 0.5f;
    // Has to be set before the first Step, in which the extra hearts are worked out and built: 3 +
    // 2 = 5.
    hero->equipment = {heart};
    Step();
    EXPECT_EQ(hero->maxHealth, 5);
    EXPECT_EQ(hero->GetCurrentHealth(), 5);
    EXPECT_EQ(hero->heartImages.size(), 5u);
    // The container holds one child per heart, so none is missing or left over.
    EXPECT_EQ(hearts->childCount(), 5);
    EXPECT_FLOAT_EQ(hero->rb2d->linearDrag(), combat::HeroLook::kDrag * 0.5f);
}

// The first half calls the contact handler for each kind of object, and the second half lets the
// hero move into the exit so that the physics reports the contact.
TEST_F(PlayerTest, ContactsPushByTagAndTheExitWinsOnce) {
    Step();
    // A block pushes although its weapon does not collide with the player, whereas a friendly
    // projectile pushes only when its weapon says so.
    struct {
        const char* templ;
        bool collidesWithPlayer;
        bool pushes;
    } cases[] = {
        {"Block", false, true},
        {"Projectile", false, false},
        {"Projectile", true, true},
    };
    for (const auto& c : cases) {
        // Clears the push of the case before, so each speed is measured alone. No Step runs before
        // the check, so drag cannot blur it.
        hero->rb2d->SetVelocity({});
        auto* p = Beside(c.templ, [&](Weapon& w) { w.knockback = 3, w.collidesWithPlayer = c.collidesWithPlayer; });
        hero->OnTriggerEnter2D(ColliderOf(p));
        EXPECT_NEAR(hero->rb2d->velocity().x, c.pushes ? -3 : 0, 1e-4) << c.templ << " " << c.collidesWithPlayer;
        EXPECT_EQ(hero->GetCurrentHealth(), 3) << "only enemies and their projectiles cost hearts";
        platform::Destroy(p->gameObject());
    }
    Step();  // the test's projectiles go
    // Reaching the exit through the world wins, once.
    auto* exit = combat::MakeLevelEnd(nullptr, hero->gameObject()->position() + Vec2{3, 0}, {1, 2});
    ASSERT_TRUE(exit);
    hero->rb2d->SetVelocity({6, 0});
    // At speed 6 the 3 units to the exit's middle would take 25 steps without drag. The limit of
    // 60 leaves room for drag and keeps a missed contact from looping forever.
    for (int i = 0; i < 60 && flow.wins == 0; ++i) Step();
    EXPECT_EQ(flow.wins, 1);
    EXPECT_TRUE(hero->isWinning);
    hero->OnTriggerEnter2D(*exit->GetComponent<platform::Collider2D>());
    EXPECT_EQ(flow.wins, 1);
    platform::Input::SimulatePointerDown({1100, 200});
    // The 0.6 s hold is long enough for the first selection's wait to end, and the same point
    // fires in the hotkey test, so only the won level explains the silence.
    Step(30);
    EXPECT_EQ(Spawned("Slash"), 0) << "no firing once the level is won";
}

// Writes a small set of assets to disk and mixes known with unknown ids in the record, to show
// what each kind of gap falls back to.
TEST_F(PlayerTest, TheFightTakesWeaponsEquipmentAndSkinFromTheRecord) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("wexo-hero-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Equipment");
    std::filesystem::create_directories(dir / "PlayerSkins");
    std::ofstream(dir / "Equipment" / "Big Heart.json") << R"({"heartsAdd": 1, "cooldownMult": 2})";
    // Only the seventh entry, index 6, is Water. The hero starts in DownNeutral, so seeing Water
    // proves that the list is read in the order of the pose enumeration.
    std::ofstream(dir / "PlayerSkins" / "Classic Wexo.json") << R"({"sprites": ["ItemIcons/Fire", "ItemIcons/Fire",
        "ItemIcons/Fire", "ItemIcons/Fire", "ItemIcons/Fire", "ItemIcons/Fire", "ItemIcons/Water", "ItemIcons/Fire", "ItemIcons/Fire"]})";
    // The temporary folder is added to the built assets, so the real Bow and icons load together
    // with the files written above.
    platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets", dir});
    progress::PlayerData record;
    record.currentWeaponIds = {"Bow", "", "No Such Item"};
    record.equipmentIdsEquipped = {"Big Heart", "Missing Boots"};
    record.skinEquipped = "No Such Skin";
    // The record must be active before the first Step, when the hero's set-up reads it and
    // replaces the weapons and skin given by the fixture.
    fixtures::ActiveRecordScope scope(&record);
    Step();
    // An unknown weapon id is treated like an empty slot and gives the element of that slot:
    // Electricity for slot 1, Air for slot 2.
    ASSERT_EQ(hero->weapons.size(), 3u);
    EXPECT_EQ(hero->weapons[0]->name, "Bow");
    EXPECT_EQ(hero->weapons[1]->name, "Electricity") << "an empty slot fires its element";
    EXPECT_EQ(hero->weapons[2]->name, "Air");
    // The Bow is loaded again for comparison. The factor of 2 shows only on the hero's weapon, so
    // equipping does not alter what later loads return.
    EXPECT_FLOAT_EQ(hero->weapons[0]->cooldown, 2 * Weapon::LoadFromResources(std::string("Bow"))->cooldown);
    // 3 hearts and 1 from Big Heart. The unknown boots add nothing and do not stop the set-up.
    EXPECT_EQ(hero->maxHealth, 4);
    // An unknown skin id falls back to this skin, which is why the test supplies its file.
    EXPECT_EQ(hero->skin->uniqueId, "Classic Wexo");
    EXPECT_EQ(hero->spriteRenderer->sprite, platform::AssetStore::Get().LoadSprite("ItemIcons/Water")) << "DownNeutral";
    std::filesystem::remove_all(dir);
}

}  // namespace
