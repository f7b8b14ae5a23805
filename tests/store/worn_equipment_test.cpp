// What the worn equipment does outside the store: the craft scene's equipment window shows it, and the
// loot bag learns each piece's bonus materials.
#include <gtest/gtest.h>

#include <filesystem>

#include "../crafting/catalogue_fixture.h"
#include "combat/fight_prefabs.h"
#include "combat/item_drop_bag_manager.h"
#include "combat/player.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "store/equipment.h"
#include "store/equipment_bonus.h"
#include "store/equipment_window.h"
#include "store/store_screen.h"

using namespace wexo;

namespace {

// Both hooks empty the asset cache, because the tests write sprites into loaded equipment and a
// cached object would carry them into the next test.
class WornEquipment : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_SOURCE_DIR) / "tests/fixtures/store"});
        platform::AssetStore::Get().ClearCache();
    }
    void TearDown() override {
        platform::AssetStore::Get().ClearCache();
        // The loader is static, so one installed by a test would stay in place for later tests
        // unless it is cleared here.
        combat::ItemDropBagManager::loadEquipment = nullptr;
    }
};

TEST_F(WornEquipment, TheWindowShowsEachWornPieceAndHidesTheRest) {
    platform::Engine engine;
    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    auto* window = store::BuildEquipmentWindow(canvas, {1, 1}, {0, 0})->GetComponent<store::EquipmentWindow>();
    ASSERT_EQ(window->equipSlots.size(), 2u);
    // Gives one character per slot in slot order, "o" for active and "-" for inactive, so boots
    // alone read "o-".
    auto shown = [&] {
        std::string out;
        for (auto& slot : window->equipSlots) out += slot->gameObject()->activeSelf() ? "o" : "-";
        return out;
    };
    // The fixture's equipment has no icons; give the two used here one each.
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba.assign(4, 255);
    auto icon = platform::Sprite::Create(platform::Texture::FromImage(pixel), "Icon");
    // The icon is set on the object the load returns. The window loads by id later and must get
    // that same object, so the cache may not be cleared in between.
    store::Equipment::LoadFromResources("Boots")->sprite = icon;
    store::Equipment::LoadFromResources("Vest")->sprite = icon;

    // The unknown "Gone" leaves its own slot hidden and does not shift "Vest" forward, giving
    // "-o". A third id has no slot and is ignored. All rows use one window, so going from "oo" to
    // "-o" also shows that an earlier piece is hidden again.
    struct {
        std::vector<std::string> ids;
        const char* shown;
    } cases[] = {
        {{}, "--"},
        {{"Boots"}, "o-"},
        {{"Boots", "Vest"}, "oo"},
        {{"Gone", "Vest"}, "-o"},
        {{"Vest", "Boots", "Cape"}, "oo"},
    };
    for (const auto& c : cases) {
        window->LoadNewEquipment(c.ids);
        EXPECT_EQ(shown(), c.shown) << c.ids.size() << " ids";
    }

    progress::PlayerData record;
    record.equipmentIdsEquipped = {"Vest"};
    fixtures::ActiveRecordScope scope(&record);
    engine.Tick(1 / 60.f);  // Start reads the record
    EXPECT_EQ(shown(), "o-");
}

// No record is made active here, so the window has to fall back to the hero.
TEST_F(WornEquipment, WithoutARecordTheWindowShowsTheHerosEquipment) {
    platform::Engine engine;
    auto* hero = combat::MakeHero(nullptr, combat::ConfigMode::CraftSceneTest);
    ASSERT_EQ(combat::Player::instance, hero);
    auto vest = store::Equipment::LoadFromResources("Vest");
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba.assign(4, 255);
    vest->sprite = platform::Sprite::Create(platform::Texture::FromImage(pixel), "Icon");
    // The equipment must be set before the tick, since the window reads it when it starts.
    hero->equipment = {vest};
    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    auto* window = store::BuildEquipmentWindow(canvas, {1, 1}, {0, 0})->GetComponent<store::EquipmentWindow>();
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(window->equipSlots[0]->gameObject()->activeSelf());
    EXPECT_FALSE(window->equipSlots[1]->gameObject()->activeSelf());
}

TEST_F(WornEquipment, TheLootBagLearnsTheBonusMaterials) {
    store::ConnectEquipmentToLootBag();
    ASSERT_TRUE(combat::ItemDropBagManager::loadEquipment);
    auto basket = combat::ItemDropBagManager::loadEquipment("Basket");
    ASSERT_TRUE(basket);
    EXPECT_EQ(basket->bonusMaterials, (std::vector<std::string>{"Seed", "Leaf"}));
    auto boots = combat::ItemDropBagManager::loadEquipment("Boots");
    ASSERT_TRUE(boots);
    EXPECT_TRUE(boots->bonusMaterials.empty());
    // An unknown id gives a null result, unlike "Boots", which is found but has an empty material
    // list.
    EXPECT_FALSE(combat::ItemDropBagManager::loadEquipment("Gone"));
}

}  // namespace
