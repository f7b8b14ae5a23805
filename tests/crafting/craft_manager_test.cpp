// The scene's catalogue behaviour: singleton, loading on start, the discovered-count cache, callbacks,
// descriptions and icons.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using namespace wexo;
using crafting::CraftItem;
using crafting::CraftManager;

namespace {

// Gives each test its own engine and points the asset store at one catalogue folder, whose name
// comes from the virtual fixture(). SetUp runs after construction, so a derived suite changes the
// catalogue just by overriding that function. No manager exists until a test calls Spawn.
class CraftManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture(fixture())});
        engine.scenes.LoadPersistentScene("Test", [](platform::Scene&) {});
    }
    void TearDown() override {
        engine.DestroyAll();
        progress::PlayerData::ClearActiveDataSource();
    }
    virtual const char* fixture() const { return "within_orientation"; }
    // A handle, since a second manager removes itself during the frame.
    platform::Ref<CraftManager> Spawn() {
        auto* go = platform::GameObject::Create("CraftManager");
        platform::Ref<CraftManager> m = go->AddComponent<CraftManager>();
        // This tick is what loads the catalogue, and also what makes a surplus manager remove
        // itself, so the returned handle may already be empty.
        engine.Tick(0.016f);  // Start
        return m;
    }
    platform::Engine engine;
};

TEST_F(CraftManagerTest, FirstRegistersLaterOnesRemoveThemselves) {
    CraftManager* first = Spawn().get();
    EXPECT_EQ(CraftManager::instance, first);
    EXPECT_TRUE(first->catalogueLoaded());
    EXPECT_EQ(first->GetTotalCraftItems(), 9);
    platform::Ref<CraftManager> second = Spawn();
    EXPECT_EQ(CraftManager::instance, first);
    // The handle tests false because its component was destroyed during Spawn's tick. A raw
    // pointer would dangle here.
    EXPECT_FALSE(second);
    engine.DestroyAll();
    EXPECT_EQ(CraftManager::instance, nullptr);
}

TEST_F(CraftManagerTest, DiscoveredCountIsCachedUntilTheNextCombination) {
    progress::PlayerData record;
    fixtures::ActiveRecordScope scope(&record);
    CraftManager* m = Spawn().get();
    record.discoveredItemIds = {"A", "B", "NotInCatalogue"};
    // Two of the three ids are in the catalogue, so the count is 2, not the length of the record's
    // list. This first call also fills the cache.
    EXPECT_EQ(m->GetDiscoveredCraftItems(), 2);

    // A discovery without a combination (a drop, a hint) keeps the cached count.
    record.discoveredItemIds.push_back("C");
    EXPECT_EQ(m->GetDiscoveredCraftItems(), 2);
    // An empty side is no combination query and leaves the cache alone.
    m->FindComboResult("A", "");
    EXPECT_EQ(m->GetDiscoveredCraftItems(), 2);
    // Any real query marks it stale, whether or not it finds a recipe.
    m->FindComboResult("B", "D");
    // The recount now sees A, B and C and still skips the unknown id, giving 3.
    EXPECT_EQ(m->GetDiscoveredCraftItems(), 3);
}

TEST_F(CraftManagerTest, CallbacksReachSubscribersUntilTheyLeave) {
    Spawn();
    int calls = 0;
    bool placed = false;
    auto token = CraftManager::onAddToCraftBoard.Subscribe(
        [&](crafting::CraftItemPtr n, crafting::CraftItemPtr, crafting::CraftItemPtr, bool ok) {
            ++calls;
            placed = ok && n && n->itemId == "A";
        });
    CraftManager::CallOnAddToCraftBoard(CraftManager::instance->GetCraftItem("A"), nullptr, nullptr, true);
    CraftManager::onAddToCraftBoard.Unsubscribe(token);
    // After leaving, the subscriber must not see this call: it would raise calls to 2 and turn
    // placed back to false.
    CraftManager::CallOnAddToCraftBoard(nullptr, nullptr, nullptr, false);
    CraftManager::CallOnCombined(nullptr, nullptr, nullptr);  // nobody listening: nothing happens
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(placed);
}

TEST_F(CraftManagerTest, SaveGoesThroughTheRegisteredHandler) {
    CraftManager* m = Spawn().get();
    int saves = 0;
    CraftManager::SetSaveHandler([&] { ++saves; });
    m->Save();
    // The handler is static and captures a local by reference, so it has to be cleared before the
    // test returns.
    CraftManager::SetSaveHandler(nullptr);
    m->Save();  // logged, no crash
    EXPECT_EQ(saves, 1);
}

class DescriptionTest : public CraftManagerTest {
    const char* fixture() const override { return "descriptions"; }
};

// Fire gets a sentence on its kind and one on combat, Rock and Kite the combat one alone, Sword
// its own text with nothing added, and Combo an empty string. The trailing spaces in the generated
// texts are part of the comparison.
TEST_F(DescriptionTest, TextsFollowTheWeapon) {
    CraftManager* m = Spawn().get();
    struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"Fire", "Fire is a basic element. In fight, Fire is a melee slash weapon where Wexo lunges forward to strike. "},
        {"Forge", "Forge is a permanent item. In combat, Wexo is blasted backward as he throws out Forge as a projectile. "},
        {"Sword", "A fine blade."},
        {"Combo", ""},
        {"Rock", "In combat, Wexo lunges forward as he throws out Rock as a projectile. "},
        {"Kite", "In fight, Kite is a melee slash weapon where Wexo kites backward as he strikes. "},
    };
    for (const auto& c : cases) {
        auto item = m->GetCraftItem(c.id);
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->BuildItemDescription(), c.text) << c.id;
    }
    // Built by hand with just an id and a name, not taken from the catalogue. It still counts as a
    // basic element, and without a weapon the text ends in the "can't yet" sentence, here with no
    // trailing space.
    CraftItem water{.itemId = "Water", .fullName = "Water"};
    EXPECT_EQ(water.BuildItemDescription(), "Water is a basic element. Water can't yet be used in combat.");
}

TEST_F(DescriptionTest, IconsFallBackToTheNoneIcon) {
    // The fixture has no pictures at all: every icon is the (missing) None icon, never a crash.
    Spawn();
    EXPECT_EQ(CraftItem::LoadSpriteFromResources(std::string("Fire")), nullptr);
    // The cast names the item overload explicitly; a null item takes the same fallback as a
    // missing picture.
    EXPECT_EQ(CraftItem::LoadSpriteFromResources(static_cast<const CraftItem*>(nullptr)), nullptr);
    EXPECT_EQ(CraftItem::LoadTraitSpriteFromResources("[Hot]"), nullptr);
}

}  // namespace
