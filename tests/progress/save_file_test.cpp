/*
 * Turns progress records into save bytes and back, then runs the save system on real files. The
 * format tests decode what they encode, and also open the same bytes with the general nrbf reader
 * to pin the member order, types and class names that a save must have. The SaveSystemTest cases
 * call SavePlayerData and LoadPlayer in a folder of their own, with a fixed clock and small asset
 * roots. Those settings are shared by the whole process, so SetUp puts them into a known state
 * before a test and TearDown undoes clock, roots and save state after it.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "itemcreator/custom_weapon.h"
#include "itemcreator/serialized_forms.h"
#include "platform/assets/asset_store.h"
#include "platform/serialization/nrbf_collections.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/player_messages.h"
#include "platform/services/services.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace wexo::progress {
namespace {

namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;

// A failed encoding is reported here and gives empty bytes, which makes the decoding in the caller
// fail as well. ASSERT_TRUE is no option, since it returns without a value and this function has
// one.
std::vector<uint8_t> Serialize(const PlayerData& d) {
    auto bytes = SerializePlayerData(d);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(SaveFormat, FilledRecordRoundTripsInAllMembers) {
    PlayerData original = MakeFilledRecord();
    auto decoded = DeserializePlayerData(Serialize(original));
    ASSERT_TRUE(decoded) << decoded.error();
    // Comparing indented text instead of JSON values lets gtest print a line by line difference,
    // which shows the member that went wrong.
    EXPECT_EQ(StoredMembersToJson(*decoded).dump(2), StoredMembersToJson(original).dump(2));
    // What the JSON view does not spell out: kinds of dates, picture bytes.
    EXPECT_EQ(decoded->dateSaved, original.dateSaved);
    EXPECT_EQ(decoded->currentRunStartTime.kind, platform::DateTimeKind::Local);
    EXPECT_EQ(decoded->currentRunFinishTime, PlayerData::kMaxDateTime);
    const auto& cw = decoded->customWeapons_Serialized.begin()->second;
    ASSERT_TRUE(cw && cw->weapon && cw->weapon->artwork);
    EXPECT_EQ(cw->weapon->artwork->bytes, original.customWeapons_Serialized.begin()->second->weapon->artwork->bytes);
    EXPECT_EQ(*cw->customSpriteDatas, *original.customWeapons_Serialized.begin()->second->customSpriteDatas);
    EXPECT_EQ(decoded->customStatusEffects_Serialized.count("Burn"), 1u);
    // The in-memory custom maps are never in the file.
    EXPECT_TRUE(decoded->customWeapons.empty());
    EXPECT_TRUE(decoded->customWeaponEffects.empty());
    EXPECT_TRUE(decoded->customStatusEffects.empty());
}

TEST(SaveFormat, RootRecordHasThe32MembersInOrderWithTheirTypes) {
    auto graph = nrbf::Read(Serialize(MakeFilledRecord()));
    ASSERT_TRUE(graph) << graph.error();
    const auto& root = *graph->object;
    EXPECT_EQ(root.typeName, "PlayerData");
    EXPECT_EQ(root.library, nrbf::kDefaultLibrary);
    using BT = nrbf::BinaryType;
    struct Expect {
        const char* name;
        BT type;
        const char* classPrefix;  // of the member type name, for classes
    };
    // One row for each stored member, in file order. The in-memory custom maps are represented by
    // their _Serialized forms, and the plus sign in PlayerData+AudioCategory marks a nested type.
    // Adding, removing or moving a member changes the format and has to show up here.
    const std::vector<Expect> expected = {
        {"categoryVolumes_new", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[PlayerData+AudioCategory, GameLibrary"},
        {"version", BT::String, ""}, {"dateSaved", BT::Primitive, ""}, {"modelName", BT::String, ""},
        {"discoveredItemIds", BT::SystemClass, "System.Collections.Generic.List`1[[System.String, mscorlib"},
        {"discoveredCombos", BT::SystemClass, "System.Collections.Generic.List`1[[CraftItemCombo, GameLibrary"},
        {"itemIdsTimesUsed", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32"},
        {"starsEarned", BT::Primitive, ""}, {"bestSpeedRun", BT::Primitive, ""},
        {"levelsCompleted", BT::SystemClass, "System.Collections.Generic.Dictionary`2"},
        {"levelPackIdsCompleted", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"equipmentIdsPurchased", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"equipmentIdsEquipped", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"skinEquipped", BT::String, ""},
        {"customWeapons_Serialized", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[CustomWeapon_SERIALIZEABLE, GameLibrary"},
        {"customWeaponEffects_Serialized", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[WeaponEffect_SERIALIZEABLE"},
        {"customStatusEffects_Serialized", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[StatusEffect_SERIALIZEABLE"},
        {"customCombos", BT::SystemClass, "System.Collections.Generic.List`1[[CraftItemCombo"},
        {"currentStoryLevelPackId", BT::String, ""}, {"currentStoryLevelIndex", BT::Primitive, ""},
        {"runIsActive", BT::Primitive, ""}, {"currentRunStartTime", BT::Primitive, ""},
        {"currentRunFinishTime", BT::Primitive, ""}, {"itemsPickedUp", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"inventoryItemIds", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"inventoryElementAmts", BT::SystemClass, "System.Collections.Generic.Dictionary`2"},
        {"inventoryPermaItemIds", BT::SystemClass, "System.Collections.Generic.List`1"},
        {"currentWeaponIds", BT::StringArray, ""}, {"usedExtraMaterials", BT::Primitive, ""},
        {"boolFlags", BT::SystemClass, "System.Collections.Generic.Dictionary`2[[PlayerData+BoolFlags, GameLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null],[System.Boolean"},
        {"skipTutorial", BT::Primitive, ""}, {"displaySpeedrunTimer", BT::Primitive, ""},
    };
    ASSERT_EQ(root.members.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& m = root.members[i];
        EXPECT_EQ(m.name, expected[i].name) << i;
        EXPECT_EQ(m.type.binaryType, expected[i].type) << m.name;
        // rfind with start 0 tries position 0 alone, so a result of 0 means the name begins with
        // the prefix. An empty prefix fits any name and leaves the check to the name and binary
        // type above.
        EXPECT_EQ(m.type.className.rfind(expected[i].classPrefix, 0), 0u) << m.name << ": " << m.type.className;
    }
    EXPECT_EQ(root.Find("dateSaved")->value.primitive.Kind(), nrbf::DateTimeKind::Utc);
    // The table only says that this member is primitive; this line tells a 32-bit float from the
    // other number types.
    EXPECT_EQ(root.Find("bestSpeedRun")->type.primitive, nrbf::PrimitiveType::Single);
    EXPECT_EQ(root.Find("currentWeaponIds")->value.array->items.size(), 3u);
    // The value classes carry the members in their stored order.
    auto weapons = nrbf::ReadDictionary(root.Find("customWeapons_Serialized")->value);
    ASSERT_TRUE(weapons && weapons->size() == 1);
    std::vector<std::string> names;
    for (const auto& m : (*weapons)[0].second.object->members) names.push_back(m.name);
    // Both name and Name are stored, so the two must be kept apart by case when members are looked
    // up.
    EXPECT_EQ(names, (std::vector<std::string>{"name", "hideFlags", "IsActivated", "weapon", "craftItem", "customSpriteDatas",
                                                "GUID", "powerBudget", "Name", "combos"}));
    const auto& weapon = (*weapons)[0].second.object->Find("weapon")->value.object;
    EXPECT_EQ(weapon->typeName, "Weapon_SERIALIZEABLE");
    EXPECT_EQ(weapon->members.size(), 46u);
    EXPECT_EQ(weapon->members.back().name, "multiweaponIndexPersists");
    auto effects = nrbf::ReadDictionary(root.Find("customWeaponEffects_Serialized")->value);
    ASSERT_TRUE(effects && effects->size() == 1);
    const auto& effect = *(*effects)[0].second.object;
    EXPECT_EQ(effect.members.size(), 26u);
    EXPECT_EQ(effect.members[2].name, "name");
    EXPECT_EQ(effect.members[3].name, "hideFlags");
}

// Written by the runtime's own binary formatter (tests/interop/SaveInterop.cs):
// its ids, string sharing, shared objects and null strings.
TEST(SaveFormat, ReadsASaveWrittenByTheRuntimeFormatter) {
    // Binary mode and the stream buffer iterators keep every byte, white space included. A file
    // that cannot be opened gives no bytes, which the assertion after it catches before decoding.
    std::ifstream f(WEXO_SOURCE_DIR "/tests/fixtures/saves/formatter_filled.ugu", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    auto d = DeserializePlayerData(bytes);
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ(d->version, "1.4.2");
    // The text holds UTF-8 sequences of two, three and four bytes, so a reader that takes string
    // lengths as characters would lose its place in the stream.
    EXPECT_EQ(d->modelName, "Phone \xC3\xA9\xE2\x9C\x93 \xF0\x9F\x94\xA5");
    EXPECT_EQ(d->dateSaved, (platform::DateTime{platform::DateTime::FromCivil(2023, 11, 5, 21, 30, 15).ticks + 1234567,
                                                platform::DateTimeKind::Utc}));
    EXPECT_EQ(d->currentRunStartTime.kind, platform::DateTimeKind::Local);
    EXPECT_EQ(d->skinEquipped, "") << "a null string";
    EXPECT_EQ(d->discoveredItemIds, (std::vector<std::string>{"Fire", "Water", "Steam", "Cloud", "Lava"}));
    ASSERT_EQ(d->discoveredCombos.size(), 2u);
    EXPECT_EQ(d->discoveredCombos[0], crafting::CraftItemCombo("Fire", "Water", "Steam"));
    ASSERT_EQ(d->customCombos.size(), 1u);
    EXPECT_EQ(d->customCombos[0], d->discoveredCombos[0]);
    EXPECT_EQ(d->starsEarned, -5);
    EXPECT_TRUE(d->levelsCompleted.empty());
    EXPECT_EQ(d->categoryVolumes_new.at(AudioCategory::SoundEffects), 33.3f);
    ASSERT_EQ(d->customWeapons_Serialized.size(), 2u);
    const auto& blade = d->customWeapons_Serialized.at("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    ASSERT_TRUE(blade && blade->weapon && blade->weapon->artwork);
    EXPECT_EQ(blade->hideFlags, 8);
    EXPECT_EQ(blade->weapon->weaponType, combat::WeaponType::Multiweapon);
    EXPECT_EQ(blade->weapon->multiweaponType, combat::MultiweaponType::Randomized);
    EXPECT_EQ(blade->weapon->artwork->bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(blade->weapon->multiweapons, (std::vector<std::string>{"Fire", "Water"}));
    EXPECT_EQ(blade->customSpriteDatas->at(0).spriteItemId, "Fire");
    const auto& zero = d->customWeapons_Serialized.at("00000000-0000-0000-0000-000000000000");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->craftItem, blade->craftItem) << "one record in the file, one record in memory";
    // A custom weapon may be stored without its weapon part; the null is kept, and code that walks
    // these maps has to allow for it.
    EXPECT_EQ(zero->weapon, nullptr);
    const auto& effect = d->customWeaponEffects_Serialized.at("some-key");
    ASSERT_TRUE(effect);
    // The key of the map and the GUID inside differ here: the decoder has to keep the stored key
    // and not derive it from the effect.
    EXPECT_EQ(effect->GUID, "9b2e8a3c-1d4f-4e5a-8b6c-7d8e9f0a1b2c");
    EXPECT_EQ(effect->spawnType, 1);
    EXPECT_EQ(effect->spreadStart, 2);
    EXPECT_TRUE(effect->triggerOnBlock);
    EXPECT_EQ(d->customStatusEffects_Serialized.size(), 2u);
    EXPECT_EQ(d->inventoryItemIds.size(), 40u);
    EXPECT_EQ(d->currentWeaponIds, (std::array<std::string, 3>{"Steam", "", "Fire"}));
    EXPECT_EQ(d->boolFlags.at(BoolFlags::TutFlagPermaItem), true);
    EXPECT_EQ(d->boolFlags.at(BoolFlags::FtFlagDiscoveredAllItems), false);
    EXPECT_TRUE(d->displaySpeedrunTimer);
}

// A hand-made record: members in another order, one unknown, most missing.
std::vector<uint8_t> SparseRecord(const std::string& rootClass) {
    auto root = std::make_shared<nrbf::ClassObject>();
    root->typeName = rootClass;
    root->library = "GameLibrary, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    root->Add("skinEquipped", nrbf::MemberType::String(), nrbf::Value::Str("Courier Wexo"));
    root->Add("somethingNew", nrbf::MemberType::Of(nrbf::PrimitiveType::Double), nrbf::Value::Of(nrbf::Primitive::Double(2.5)));
    root->Add("starsEarned", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), nrbf::Value::Of(nrbf::Primitive::Int32(42)));
    return *nrbf::Write(nrbf::Value::Of(root));
}

TEST(SaveFormat, MatchesMembersByNameAndKeepsDefaultsForMissingOnes) {
    auto decoded = DeserializePlayerData(SparseRecord("PlayerData"));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->starsEarned, 42);
    EXPECT_EQ(decoded->skinEquipped, "Courier Wexo");
    PlayerData blank = PlayerData::Blank();
    // The yardstick is Blank() and not a default PlayerData. A new record holds six elements at 2
    // each; if the decoder began with that, a file without inventoryElementAmts would hand them
    // out.
    EXPECT_EQ(decoded->discoveredItemIds, blank.discoveredItemIds);
    EXPECT_EQ(decoded->inventoryElementAmts.size(), blank.inventoryElementAmts.size());
    EXPECT_EQ(decoded->currentStoryLevelIndex, blank.currentStoryLevelIndex);
}

TEST(SaveFormat, RefusesForeignDamagedAndTruncatedBytes) {
    auto good = Serialize(MakeFilledRecord());
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto wrongType = good;
    // "starsEarned" read as a string: the member type byte of the 8th member is damaged.
    auto graph = *nrbf::Read(good);
    // Type and value are replaced together, so the stream that Write produces is well formed in
    // itself. It is the PlayerData decoder, not the reader, that has to object, and its message
    // must name starsEarned.
    graph.object->members[7].type = nrbf::MemberType::String();
    graph.object->members[7].value = nrbf::Value::Str("many");
    wrongType = *nrbf::Write(graph);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases = {
        {"foreign root class", SparseRecord("StoreItem"), "not a PlayerData"},
        {"truncated", truncated, "truncated"},
        {"not a stream", std::vector<uint8_t>{'P', 'K', 3, 4}, "header"},
        {"member of the wrong type", wrongType, "starsEarned"},
    };
    // The fragments differ per case, so a file turned away for the wrong reason fails too.
    // ASSERT_FALSE guards error(), which has a meaning only for a failed result.
    for (const auto& c : cases) {
        auto r = DeserializePlayerData(c.bytes);
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.what << ": " << r.error();
    }
}

// ---------------------------------------------------------------------------

class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when tests run in parallel.
        // remove_all covers a folder that an aborted run left under the same name.
        dir_ = fs::temp_directory_path() / ("wexo-save-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        platform::SetPersistentDataPath(dir_ / "data");
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        platform::SetClockSource([] { return 1577934245.0; });  // 2020-01-02T03:04:05Z
        // Weapon definitions for "Fire" and "Water" only.
        fs::create_directories(dir_ / "assets/WeaponData");
        // An empty object is enough: the repair after a load keeps ids that have a definition
        // file. That is why Fire and Water survive in the load test and Gone does not.
        std::ofstream(dir_ / "assets/WeaponData/Fire.json") << "{}";
        std::ofstream(dir_ / "assets/WeaponData/Water.json") << "{}";
        roots_ = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({dir_ / "assets"});
        platform::AssetStore::Get().ClearCache();
        rebuild_ = SaveSystem::loadSerializedCustomWeaponData;
        // The hook that rebuilds custom items is kept for TearDown and emptied, so a load works
        // without one unless the test installs its own.
        SaveSystem::loadSerializedCustomWeaponData = nullptr;
        // The save system remembers that saving is blocked and that the player was already told of
        // a failure; neither may leak from one test into the next.
        SaveSystem::ResetSaveState();
        platform::ClearPlayerMessages();
    }
    void TearDown() override {
        SaveSystem::ResetSaveState();
        platform::ClearPlayerMessages();
        platform::SetClockSource(nullptr);
        platform::AssetStore::Get().SetRoots(roots_);
        platform::AssetStore::Get().ClearCache();
        // Test hooks capture locals of the test body by reference, and those are gone by now, so
        // the former hook must be put back before anything loads again.
        SaveSystem::loadSerializedCustomWeaponData = rebuild_;
        PlayerData::ClearActiveDataSource();
        fs::remove_all(dir_);
    }
    static std::vector<uint8_t> FileBytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_ / "data"))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    // Searches the whole history since SetUp cleared it, so it tells that a text was logged, not
    // when or how often.
    bool Logged(const std::string& text) const { return platform::LogHistory().find(text) != std::string::npos; }

    fs::path dir_;
    std::vector<fs::path> roots_;
    std::function<void(PlayerData&)> rebuild_;
};

TEST_F(SaveSystemTest, SavingStampsTheRecordItselfAndWritesTheFile) {
    PlayerData data;
    data.starsEarned = 9;
    ASSERT_TRUE(SaveSystem::SavePlayerData(data));
    // The stamps go into the caller's record, not into a copy, so memory and file agree after a
    // save.
    EXPECT_EQ(data.version, platform::ApplicationVersion());
    EXPECT_EQ(data.modelName, platform::DeviceModel());
    EXPECT_EQ(data.dateSaved.kind, platform::DateTimeKind::Utc);
    EXPECT_EQ(data.dateSaved, platform::DateTime::FromCivil(2020, 1, 2, 3, 4, 5, platform::DateTimeKind::Utc));
    EXPECT_TRUE(Logged("data.dateSaved = 1/2/2020"));
    EXPECT_EQ(SaveSystem::SavePath(), (dir_ / "data").string() + "/quorvanedata.ugu");
    auto onDisk = DeserializePlayerData(FileBytes(SaveSystem::SavePath()));
    ASSERT_TRUE(onDisk) << onDisk.error();
    EXPECT_EQ(onDisk->starsEarned, 9);
    EXPECT_EQ(onDisk->dateSaved, data.dateSaved);
    EXPECT_EQ(onDisk->modelName, data.modelName);
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "data"), fs::directory_iterator()), 1);
}

TEST_F(SaveSystemTest, LoadCompletesInstallsAndRepairsTheRecord) {
    PlayerData data = MakeFilledRecord();
    data.version = "0.0.1-old";
    // Slot 2: a deleted custom weapon (no stored form left); slot 3 and an inventory entry: the stored one,
    // which the rebuild brings back (stood in for here: the fixture has no custom templates) and which must
    // survive the repair.
    const std::string stored = "0f8fad5b-d9cb-469f-a165-70867728950e", deleted = "6a1f0c3e-2b4d-4e8f-9a0b-1c2d3e4f5a6b";
    ASSERT_EQ(data.customWeapons_Serialized.count(stored), 1u);
    data.currentWeaponIds = {"Fire", deleted, stored};
    data.inventoryItemIds = {"Fire", "Gone", stored, "Water", "Gone"};
    data.itemIdsTimesUsed = {{stored, 4}, {deleted, 2}, {"Fire", 1}};
    WriteBytes(SaveSystem::SavePath(), Serialize(data));

    std::unique_ptr<PlayerData> active;
    PlayerData* seenAsActive = nullptr;
    std::string versionWhenRebuilt;
    // Runs inside LoadPlayer, so it can see how far the load has come: the record is already in
    // active and the slots are still unrepaired. Putting an empty weapon under the stored id is
    // enough for the repair, which would otherwise drop that id from slot 3, the inventory and the
    // counts.
    SaveSystem::loadSerializedCustomWeaponData = [&](PlayerData& record) {
        seenAsActive = active.get();
        versionWhenRebuilt = record.version;
        EXPECT_EQ(record.currentWeaponIds[1], deleted) << "validation comes after the rebuild";
        record.customWeapons[stored] = std::make_shared<itemcreator::CustomWeapon>();
    };
    ASSERT_TRUE(SaveSystem::LoadPlayer(active));
    ASSERT_TRUE(active);
    EXPECT_EQ(seenAsActive, active.get()) << "the record is installed before the custom items are rebuilt";
    EXPECT_EQ(versionWhenRebuilt, platform::ApplicationVersion());
    // A slot is emptied in place, so the stored weapon stays in slot 3. The inventory closes up
    // instead: five entries lose both Gone entries and become three, in their old order.
    EXPECT_EQ(active->currentWeaponIds, (std::array<std::string, 3>{"Fire", "", stored}));
    EXPECT_EQ(active->inventoryItemIds, (std::vector<std::string>{"Fire", stored, "Water"}));
    EXPECT_EQ(active->itemIdsTimesUsed.size(), 2u);
    EXPECT_EQ(active->itemIdsTimesUsed[stored], 4);
    EXPECT_EQ(active->starsEarned, data.starsEarned);
    // One search for the joined text also checks the order of the lines. The two commas after Fire
    // are the emptied second slot, so the log is written after the repair.
    EXPECT_TRUE(Logged("data.currentWeaponIds: Fire,," + stored + "\ndata.discoveredItemIds: Fire,Electricity,Air,Water,Stone,Wood,Item6,Item7\n"
                       "data.inventoryItemIds: Fire," + stored + ",Water\ndata.equipmentIdsPurchased: Magnet,Courier Wexo\n"
                       "data.equipmentIdsEquipped: Magnet\ndata.dateSaved = 1/2/2020\n"));
    EXPECT_TRUE(platform::PlayerMessageHistory().empty());
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadStaysWhereItIsAndIsNeverSavedOver) {
    // A save that is there but cannot be read (here: the name is taken by a folder, so reading fails as a
    // permission or a bad disk would) may be perfectly good; moving it or writing over it could lose it.
    fs::create_directories(SaveSystem::SavePath());
    // With a file inside, an attempt to move or replace the folder shows up below as lost content.
    std::ofstream(SaveSystem::SavePath() + "/inside") << "precious";
    std::unique_ptr<PlayerData> active;
    EXPECT_FALSE(SaveSystem::LoadPlayer(active));
    EXPECT_FALSE(active);
    EXPECT_TRUE(Damaged().empty()) << "nothing is set aside";
    ASSERT_EQ(platform::PlayerMessageHistory().size(), 1u);
    EXPECT_NE(platform::PlayerMessageHistory()[0].text.find(SaveSystem::SavePath()), std::string::npos);
    EXPECT_FALSE(SaveSystem::SavingBlockedReason().empty());

    PlayerData fresh;
    // Saving stays refused after the failed load, since the old save may still be good. The second
    // call shows that the refusal lasts and adds no further message.
    EXPECT_FALSE(SaveSystem::SavePlayerData(fresh));
    EXPECT_FALSE(SaveSystem::SavePlayerData(fresh));
    EXPECT_TRUE(fs::is_directory(SaveSystem::SavePath()));
    auto inside = FileBytes(SaveSystem::SavePath() + "/inside");
    EXPECT_EQ(std::string(inside.begin(), inside.end()), "precious");
    EXPECT_EQ(platform::PlayerMessageHistory().size(), 1u) << "the player was told once, at the load";
}

TEST_F(SaveSystemTest, MissingAndEmptyFilesGiveNoRecordAndLoseNothing) {
    std::unique_ptr<PlayerData> active;
    EXPECT_FALSE(SaveSystem::LoadPlayer(active));
    EXPECT_TRUE(Logged("Save file not found in " + SaveSystem::SavePath()));
    WriteBytes(SaveSystem::SavePath(), {});
    // Unlike damaged content, an empty file is neither set aside nor removed: the load gives no
    // record and leaves it where it is.
    EXPECT_FALSE(SaveSystem::LoadPlayer(active));
    EXPECT_FALSE(active);
    EXPECT_TRUE(fs::exists(SaveSystem::SavePath()));
    EXPECT_TRUE(Damaged().empty()) << "an empty file holds nothing to keep";
}

TEST_F(SaveSystemTest, DamagedOrForeignFileIsKeptAsideAndSurvivesTheNextSave) {
    auto good = Serialize(MakeFilledRecord());
    // Cutting off 40 bytes leaves the header and most of the record intact, so the damage shows
    // late in decoding. Even then active stays null and nothing half read is installed. The second
    // file is complete but has a foreign root class.
    std::vector<uint8_t> damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 40));
    std::vector<std::vector<uint8_t>> files = {damaged, SparseRecord("StoreItem")};
    for (const auto& bytes : files) {
        // Clears the copy from the round before, so that the count of 1 below speaks for this file
        // alone.
        for (const auto& p : Damaged()) fs::remove(p);
        WriteBytes(SaveSystem::SavePath(), bytes);
        std::unique_ptr<PlayerData> active;
        EXPECT_FALSE(SaveSystem::LoadPlayer(active));
        EXPECT_FALSE(active);
        ASSERT_EQ(Damaged().size(), 1u);
        fs::path aside = Damaged()[0];
        EXPECT_EQ(FileBytes(aside), bytes);
        EXPECT_TRUE(Logged("kept as " + aside.string()));
        ASSERT_FALSE(platform::PlayerMessageHistory().empty());
        EXPECT_NE(platform::PlayerMessageHistory().back().text.find(aside.string()), std::string::npos)
            << "the player learns where the old file is";
        // The boot goes on with a fresh record and saves it.
        PlayerData fresh;
        // Once the damaged file has been moved away, saving is allowed, unlike after a file that
        // could not be read.
        ASSERT_TRUE(SaveSystem::SavePlayerData(fresh));
        EXPECT_EQ(FileBytes(aside), bytes) << "the damaged file is still on disk";
        ASSERT_TRUE(SaveSystem::LoadPlayer(active));
    }
}

TEST_F(SaveSystemTest, FailedWriteLeavesThePreviousSaveIntact) {
    PlayerData first = MakeFilledRecord();
    first.starsEarned = 1;
    ASSERT_TRUE(SaveSystem::SavePlayerData(first));
    auto before = FileBytes(SaveSystem::SavePath());

    // A full disk: writes past 64 bytes fail.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered, so it can be raised again without privileges. With SIGXFSZ
    // ignored above, a write past the limit returns an error; the signal's default action would
    // end the process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    PlayerData second = MakeFilledRecord(500, 100, 100);
    second.starsEarned = 2;
    // Results are kept and checked after the limit is back. The limit holds for the whole process,
    // so a report that gtest writes to a file could fail too, and an assertion leaving early would
    // keep it in force.
    bool saved = SaveSystem::SavePlayerData(second);
    bool savedAgain = SaveSystem::SavePlayerData(second);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedAgain);
    EXPECT_TRUE(Logged("Failed to Save: "));
    EXPECT_EQ(platform::PlayerMessageHistory().size(), 1u) << "told once, not at every failing save";
    // Writing straight into the save file would have cut it to 64 bytes at most; equal bytes mean
    // the old save was not touched.
    EXPECT_EQ(FileBytes(SaveSystem::SavePath()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "data"), fs::directory_iterator()), 1) << "no temporary file left";
    std::unique_ptr<PlayerData> active;
    ASSERT_TRUE(SaveSystem::LoadPlayer(active));
    EXPECT_EQ(active->starsEarned, 1);
}

TEST_F(SaveSystemTest, BrowserBuildUsesItsFixedFolder) {
    platform::SetPlatformOverride(platform::PlatformKind::WebGLPlayer);
    std::string path = SaveSystem::SavePath();
    // Cleared at once, because the override is process-wide and TearDown does not reset it.
    platform::ClearPlatformOverride();
    EXPECT_EQ(path.rfind("/idbfs/", 0), 0u);
    // The folder name has 32 characters, so the length is 7 + 32 + 17 = 56. The data folder set in
    // SetUp plays no part.
    EXPECT_EQ(path.size(), std::string("/idbfs/").size() + 32 + std::string("/quorvanedata.ugu").size());
}

}  // namespace
}  // namespace wexo::progress
