// A level from its map: the objects a designer places become the level object's children with their
// behaviours, references between them survive, and a map that breaks a rule is refused naming the
// file and the object (and skipped when the fight loads it, never a crash).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/enemy.h"
#include "combat/environment_invis_collider.h"
#include "combat/level_builder.h"
#include "combat/trigger_manager.h"
#include "combat/wexo_spawn.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "tools/wexo_tool/level_content.h"

using namespace wexo;
using namespace wexo::platform;
using Json = nlohmann::ordered_json;

namespace {

// The smallest level that has everything: a floor, a wall and a gate, a tree, two enemies (one hidden
// for an ambush, one carrying the gate's trigger), a trigger, the start and the exit. 6 x 4 tiles.
Json LevelMap() {
    // Makes one custom property in the form the map format uses: a name, a type and a value. An
    // "object" property holds the id of another object, which is how triggers point at what they
    // affect.
    auto prop = [](const char* name, const char* type, Json value) { return Json{{"name", name}, {"type", type}, {"value", value}}; };
    // Positions are in pixels, 100 to a tile, with y growing downwards. Objects with a gid are
    // placed by their bottom edge, the rectangles by their top. The Ambush lists its second object
    // before its first on purpose, and the untyped note must be ignored. Tests reach objects by
    // id, but also by position in this array and in the property lists, so new entries belong at
    // the end.
    Json objects = Json::array({
        {{"id", 1}, {"name", "Wall"}, {"type", "Wall"}, {"x", 0}, {"y", 0}, {"width", 600}, {"height", 100}},
        {{"id", 2}, {"name", "Gate"}, {"type", "Wall"}, {"x", 500}, {"y", 100}, {"width", 100}, {"height", 200},
         {"properties", Json::array({prop("tile", "string", "GateBars")})}},
        {{"id", 3}, {"name", "Oak"}, {"type", "Scenery"}, {"gid", 1001}, {"x", 100}, {"y", 300}, {"width", 200}, {"height", 200}},
        {{"id", 4}, {"name", "Slime"}, {"type", "Enemy"}, {"x", 250}, {"y", 250}, {"point", true},
         {"properties", Json::array({prop("kind", "string", "Slime"), prop("spawnAggrod", "bool", true),
                                     prop("triggerType", "string", "OnDestroy"), prop("triggerResult", "string", "DespawnObject"),
                                     prop("triggerOnlyOnce", "bool", true), prop("objectsAffected1", "object", 2)})}},
        {{"id", 5}, {"name", "Bat"}, {"type", "Enemy"}, {"x", 350}, {"y", 150}, {"point", true}, {"visible", false},
         {"properties", Json::array({prop("kind", "string", "Bat")})}},
        {{"id", 6}, {"name", "Ambush"}, {"type", "Trigger"}, {"x", 200}, {"y", 100}, {"width", 100}, {"height", 200},
         {"properties", Json::array({prop("triggerType", "string", "Collider"), prop("triggerResult", "string", "SpawnObject"),
                                     prop("triggerOnlyOnce", "bool", true), prop("objectsAffected2", "object", 4),
                                     prop("objectsAffected1", "object", 5)})}},
        {{"id", 7}, {"name", ""}, {"type", "WexoSpawn"}, {"x", 50}, {"y", 250}, {"point", true}},
        {{"id", 8}, {"name", ""}, {"type", "LevelEnd"}, {"gid", 1024}, {"x", 400}, {"y", 400}, {"width", 200}, {"height", 200}},
        {{"id", 9}, {"name", "note"}, {"type", ""}, {"x", 0}, {"y", 0}, {"width", 10}, {"height", 10}},
    });
    Json ground = Json::array(), walls = Json::array();
    // One entry per cell, row by row: 6 x 4 makes 24, and indices 0 to 5 are the top row.
    for (int i = 0; i < 24; ++i) {
        ground.push_back(1);
        walls.push_back(i < 6 ? 21 : 0);  // the top row: cliff tops
    }
    // A gid is the tileset's first id plus the tile's place in it, so 1001 is the first scenery
    // tile and 1024 the one with local id 23. The order of the layers is relied on below: index 1
    // is Walls and index 2 is Things.
    return Json{{"type", "map"}, {"orientation", "orthogonal"}, {"width", 6}, {"height", 4}, {"tilewidth", 100},
                {"tileheight", 100}, {"backgroundcolor", "#102030"},
                {"tilesets", Json::array({Json{{"firstgid", 1}, {"source", "../Tilesets/Ground.tsj"}},
                                          Json{{"firstgid", 1001}, {"source", "../Tilesets/Scenery.tsj"}}})},
                {"layers", Json::array({Json{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 6}, {"height", 4}, {"data", ground}},
                                        Json{{"name", "Walls"}, {"type", "tilelayer"}, {"width", 6}, {"height", 4}, {"data", walls}},
                                        Json{{"name", "Things"}, {"type", "objectgroup"}, {"objects", objects}}})}};
}

// An enemy of the tests: an object that remembers its kind and how it was aggravated.
struct StandInEnemy : Behaviour, combat::LevelEnemy {
    std::string kind;
    bool spawnAggrod = false;
    int aggros = 0;
    void AggroEnemy() override { ++aggros; }
};

class LevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        // The history is shared between tests, so it is emptied first; a line found in it later
        // then comes from the test that looks.
        ClearLogHistory();
        // The map is made in memory, but the tilesets it names are read from the built assets, so
        // those have to exist before the tests run.
        AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
        // Gives the objects a scene to live in before the first one is created.
        engine.scenes.LoadPersistentScene("Level", [](Scene&) {});
        makers.isEnemyKind = [](const std::string& k) { return k == "Slime" || k == "Bat"; };
        makers.makeEnemy = [](GameObject* parent, const std::string& kind, Vec2 at, bool aggro) {
            // The name is part of what the tests rely on: Slime is looked up as Things/EnemySlime,
            // under the layer that is its parent.
            auto* go = GameObject::Create("Enemy" + kind, parent);
            go->localPosition = at;
            auto* e = go->AddComponent<StandInEnemy>();
            e->kind = kind;
            e->spawnAggrod = aggro;
            return go;
        };
    }
    // Destroys the level while the engine is still alive, as members are only released after
    // TearDown.
    void TearDown() override { engine.DestroyAll(); }
    Result<TiledMap> Read(const Json& j) {
        // Goes through text and the real parser, so a changed map meets the same checks as one
        // from disk. The path given here is the file name that the messages must start with, and
        // the callback loads the tilesets.
        return ParseTiledMap(j.dump(), "Levels/Test.tmj", [](const std::string& p) { return AssetStore::Get().LoadText(p); });
    }
    Engine engine;
    combat::LevelMakers makers;
};

}  // namespace

// Builds the undamaged map once and checks each part against the numbers in it, then kills the
// slime to see that the links between objects work and do not just exist.
TEST_F(LevelBuilderTest, EveryKindOfObjectBecomesAPartOfTheLevel) {
    auto map = Read(LevelMap());
    ASSERT_TRUE(map.ok()) << map.error();
    // The two-digit pairs of #102030 are hexadecimal: red 0x10, green 0x20, blue 0x30.
    EXPECT_EQ(map->backgroundColor, Color::Rgb(0x10, 0x20, 0x30));
    std::vector<std::string> problems;
    GameObject* level = combat::BuildLevel(*map, "Level9_Test", nullptr, problems, makers);
    ASSERT_NE(level, nullptr) << (problems.empty() ? "" : problems[0]);
    // Lets the new behaviours start, since some checks below, such as the hidden area marker,
    // describe a running fight.
    engine.Tick(0.02f);
    EXPECT_EQ(level->tag, "LevelParent");
    EXPECT_EQ(level->name, "Level9_Test");

    // Tiles: 24 ground tiles and the 6 wall tops, drawn under the characters.
    ASSERT_TRUE(level->Find("Ground"));
    EXPECT_EQ(level->Find("Ground")->childCount(), 24);
    // The layer has 24 cells but 18 of them hold 0, which means no tile and makes no object.
    EXPECT_EQ(level->Find("Walls")->childCount(), 6);
    auto* groundTile = level->Find("Ground")->GetChild(0)->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(groundTile && groundTile->sprite);
    // Gid 1 is the first tile of the first set, so its picture is the 100 x 100 square at the
    // sheet's corner.
    EXPECT_EQ(groundTile->sprite->rect, (Rect{0, 0, 100, 100}));
    EXPECT_LT(groundTile->sortingOrder, 0);
    // Objects stand at the centre of their cell, and 100 pixels are one unit. Cell (0, 0) covers
    // pixels 0 to 100, so its centre is at 0.5 across and, because y points up in the world, at
    // -0.5.
    EXPECT_NEAR(level->Find("Ground")->GetChild(0)->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(level->Find("Ground")->GetChild(0)->position().y, -0.5f, 1e-4f);

    // A solid wall over the top row; the gate draws its bars itself.
    GameObject* wall = level->Find("Things/Wall");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->tag, "Wall");
    auto* box = wall->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isTrigger);
    // 600 x 100 pixels become 6 x 1 units, and the object sits in the middle of that box, half a
    // unit below the top edge.
    EXPECT_EQ(box->size, (Vec2{6, 1}));
    EXPECT_NEAR(wall->position().y, -0.5f, 1e-4f);
    GameObject* gate = level->Find("Things/Gate");
    ASSERT_TRUE(gate);
    // The gate is 100 x 200 pixels, so its named tile is repeated once per cell, two in all. Being
    // children, the bars vanish with the gate when it is switched off.
    EXPECT_EQ(gate->childCount(), 2) << "two cells of bars";

    // The tree is drawn over the characters, with a see-through area behind it.
    GameObject* oak = level->Find("Things/Oak");
    ASSERT_TRUE(oak && oak->GetComponent<SpriteRenderer>());
    EXPECT_GT(oak->GetComponent<SpriteRenderer>()->sortingOrder, 10);
    // The oak's y of 300 is its bottom edge, so with a height of 200 it covers 100 to 300 and its
    // centre is at 200. Across, 100 plus half of 200 is also 200, which gives (2, -2).
    EXPECT_NEAR(oak->position().x, 2, 1e-4f);
    EXPECT_NEAR(oak->position().y, -2, 1e-4f);
    auto* invis = oak->GetComponentInChildren<combat::EnvironmentInvisCollider>();
    ASSERT_TRUE(invis);
    // The area must fade this very tree, so the link is compared by identity and not just for
    // being set.
    EXPECT_EQ(invis->enviroRenderer.get(), oak->GetComponent<SpriteRenderer>());

    // Enemies through the maker, the hidden one put away until the ambush shows it.
    GameObject* slime = level->Find("Things/EnemySlime");
    GameObject* bat = level->Find("Things/EnemyBat");
    ASSERT_TRUE(slime && bat);
    EXPECT_TRUE(slime->GetComponent<StandInEnemy>()->spawnAggrod);
    EXPECT_FALSE(bat->GetComponent<StandInEnemy>()->spawnAggrod);
    // The map marks the bat as not visible, and that becomes an inactive object rather than a
    // missing one; the ambush needs something to switch on.
    EXPECT_FALSE(bat->activeSelf());
    EXPECT_TRUE(slime->activeSelf());

    // The ambush lists its objects in the order of their numbers; the slime carries the gate's trigger.
    auto* ambush = level->Find("Things/Ambush")->GetComponent<combat::TriggerManager>();
    ASSERT_TRUE(ambush);
    EXPECT_EQ(ambush->triggerType, combat::TriggerType::Collider);
    EXPECT_EQ(ambush->triggerResult, combat::TriggerResult::SpawnObject);
    EXPECT_TRUE(ambush->triggerOnlyOnce);
    ASSERT_EQ(ambush->objectsAffected.size(), 2u);
    // The map gives objectsAffected2 (the slime) before objectsAffected1 (the bat). Bat first
    // shows that the number in the name decides and not the place in the file.
    EXPECT_EQ(ambush->objectsAffected[0].get(), bat);
    EXPECT_EQ(ambush->objectsAffected[1].get(), slime);
    EXPECT_FALSE(ambush->colliderSprite->enabled()) << "the area's marker is hidden once the fight starts";
    // The slime has trigger properties of its own, so a trigger is attached to it. Searching the
    // children as well leaves open whether it sits on the enemy or below it.
    auto* gateTrigger = slime->GetComponentInChildren<combat::TriggerManager>();
    ASSERT_TRUE(gateTrigger);
    EXPECT_EQ(gateTrigger->triggerType, combat::TriggerType::OnDestroy);
    ASSERT_EQ(gateTrigger->objectsAffected.size(), 1u);
    // The gate was given only as id 2 in the map, and here it has to be the object that was built
    // from it.
    EXPECT_EQ(gateTrigger->objectsAffected[0].get(), gate);

    ASSERT_TRUE(level->GetComponentInChildren<combat::WexoSpawn>());
    // The exit has an empty name in the map, so it is found under its class name instead.
    GameObject* exit = level->Find("Things/LevelEnd");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->tag, "LevelEnd");
    EXPECT_TRUE(exit->GetComponent<BoxCollider2D>()->isTrigger);

    // The slime dies: its trigger opens the gate once.
    Destroy(slime);
    // The destruction and the trigger's answer to it are given a tick to happen before the gate is
    // checked.
    engine.Tick(0.02f);
    EXPECT_FALSE(gate->activeSelf());
}

// Each case breaks one rule in an otherwise good map. The first problem has to name the file and,
// where one is to blame, the object, so a designer can find it; a missing spawn or exit has no
// object to name.
TEST_F(LevelBuilderTest, MapsThatBreakTheRulesAreRefusedNamingFileAndObject) {
    struct Case {
        const char* what;
        // Changes a fresh copy of the good map in place.
        std::function<void(Json&)> damage;
        // The beginning the first problem must have; the rest of its text is free to change.
        const char* message;
    };
    // Finds an object by its id and returns a reference into the map, so that a case can write
    // through it. An id that is not there throws, which stops a mistyped case from passing
    // quietly.
    auto obj = [](Json& j, int id) -> Json& {
        for (Json& o : j["layers"][2]["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("no object");
    };
    // Property indices follow the order in LevelMap: for object 6, 0 is the type, 1 the result,
    // and 3 and 4 the affected objects. Index 4 is erased before 3, because erasing 3 first would
    // move the other one down.
    const Case cases[] = {
        {"unknown kind", [&](Json& j) { obj(j, 5)["properties"][0]["value"] = "Dragon"; },
         "Levels/Test.tmj: object 5: unknown enemy kind \"Dragon\""},
        {"no kind", [&](Json& j) { obj(j, 5).erase("properties"); }, "Levels/Test.tmj: object 5: an Enemy needs"},
        {"typo class", [&](Json& j) { obj(j, 5)["type"] = "Enemey"; }, "Levels/Test.tmj: object 5: unknown class \"Enemey\""},
        {"bad result", [&](Json& j) { obj(j, 6)["properties"][1]["value"] = "Explode"; },
         "Levels/Test.tmj: object 6: triggerResult \"Explode\" is not"},
        {"bad type", [&](Json& j) { obj(j, 6)["properties"][0]["value"] = "Sometimes"; },
         "Levels/Test.tmj: object 6: triggerType \"Sometimes\""},
        {"affects nothing", [&](Json& j) { obj(j, 6)["properties"].erase(4); obj(j, 6)["properties"].erase(3); },
         "Levels/Test.tmj: object 6: the trigger affects no object"},
        {"collider carrier", [&](Json& j) { obj(j, 4)["properties"][2]["value"] = "Collider"; },
         "Levels/Test.tmj: object 4: only a Trigger rectangle can be a Collider trigger"},
        {"point wall", [&](Json& j) { obj(j, 1)["width"] = 0; }, "Levels/Test.tmj: object 1: a Wall is a rectangle"},
        {"unknown gate tile", [&](Json& j) { obj(j, 2)["properties"][0]["value"] = "Portcullis"; },
         "Levels/Test.tmj: object 2: no tileset has a tile named \"Portcullis\""},
        {"no spawn", [&](Json& j) { obj(j, 7)["type"] = ""; }, "Levels/Test.tmj: no WexoSpawn marker"},
        {"no exit", [&](Json& j) { obj(j, 8)["type"] = ""; }, "Levels/Test.tmj: no exit"},
    };
    for (const Case& c : cases) {
        Json j = LevelMap();
        c.damage(j);
        auto map = Read(j);
        // Every damaged map is still well formed and has to parse; the refusal is expected from
        // BuildLevel and not from the reader.
        ASSERT_TRUE(map.ok()) << c.what << ": " << map.error();
        std::vector<std::string> problems;
        GameObject* level = combat::BuildLevel(*map, "Broken", nullptr, problems, makers);
        EXPECT_EQ(level, nullptr) << c.what;
        ASSERT_FALSE(problems.empty()) << c.what;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(problems[0].rfind(c.message, 0), 0u) << c.what << ": " << problems[0];
    }
}

// LoadLevel has no list to report problems in, so the caller gets null and the reason goes to the
// log, with the level's name and the path that was tried.
TEST_F(LevelBuilderTest, AMissingOrDamagedMapIsSkippedWithALogLine) {
    EXPECT_EQ(combat::LoadLevel("NoSuchLevel", nullptr, makers), nullptr);
    EXPECT_NE(LogHistory().find("Level NoSuchLevel skipped: Levels/NoSuchLevel.tmj: no such map"), std::string::npos);
}

// Damages the drawing on both sides of the rule: a tile without a wall behind it, and a wall
// without its tile. The Wall objects themselves stay as they were.
TEST_F(LevelBuilderTest, WallTilesAndSolidWallsMustAgree) {
    Json j = LevelMap();
    // An index is row times 6 plus column: 8 is 1 * 6 + 2, and 3 lies in row 0.
    j["layers"][1]["data"][8] = 21;   // a wall tile in the open, at (2, 1)
    j["layers"][1]["data"][3] = 0;    // and a hole in the drawn top wall, at (3, 0)
    auto map = Read(j);
    ASSERT_TRUE(map.ok()) << map.error();
    std::vector<std::string> problems;
    tools::CheckWallsAgree(*map, problems);
    ASSERT_EQ(problems.size(), 2u);
    // Wall objects are reported before tiles, so the hole comes first although it was made second.
    EXPECT_EQ(problems[0], "Levels/Test.tmj: object 1: a solid wall over (3, 0) where the Walls layer draws nothing (an invisible wall)");
    EXPECT_EQ(problems[1], "Levels/Test.tmj: layer \"Walls\" at (2, 1): a wall tile that no Wall object makes solid");
    problems.clear();
    // Checks the undamaged map as well, so that the two problems above can only come from the two
    // changes.
    tools::CheckWallsAgree(*Read(LevelMap()), problems);
    EXPECT_TRUE(problems.empty()) << "the gate draws its own bars: " << (problems.empty() ? "" : problems[0]);
}

TEST_F(LevelBuilderTest, TheMapsEnemiesAreRealEnemiesOfTheirKinds) {
    auto map = Read(LevelMap());
    ASSERT_TRUE(map.ok()) << map.error();
    std::vector<std::string> problems;
    GameObject* level = combat::BuildLevel(*map, "Level9_Test", nullptr, problems);  // the game's own makers
    ASSERT_NE(level, nullptr) << (problems.empty() ? "" : problems[0]);
    engine.Tick(0.02f);
    auto* slime = level->Find("Things/EnemySlime");
    auto* bat = level->Find("Things/EnemyBat");
    ASSERT_TRUE(slime && bat);
    auto* slimeEnemy = slime->GetComponent<combat::Enemy>();
    ASSERT_NE(slimeEnemy, nullptr);
    ASSERT_TRUE(slimeEnemy->enemyInfo);
    // The kind in the map has to lead to the record of that name, not merely to some enemy.
    EXPECT_EQ(slimeEnemy->enemyInfo->name, "Slime");
    EXPECT_TRUE(slimeEnemy->spawnAggrod);
    EXPECT_NE(slime->GetComponentInChildren<combat::TriggerManager>(), nullptr) << "the gate's trigger rides on it";
    EXPECT_FALSE(bat->activeSelf()) << "the ambush waits hidden";
    // A trigger's aggravation reaches the real enemy.
    auto* batEnemy = bat->GetComponent<combat::Enemy>();
    ASSERT_NE(batEnemy, nullptr);
    // The bat has no spawnAggrod in the map, so it starts calm; without this the check after the
    // call could pass for the wrong reason.
    EXPECT_FALSE(batEnemy->isAggrod);
    // Called on an enemy that is still switched off, so aggravating it must not depend on its
    // having been shown first.
    combat::AggroEnemyOn(bat);
    EXPECT_TRUE(batEnemy->isAggrod);
}

TEST_F(LevelBuilderTest, AKindWithoutAnEnemyRecordSkipsTheLevel) {
    // Besides a name without a record, two paths that end in a real kind are tried. A kind is a
    // plain name, and a path must be refused like any unknown one.
    for (const char* kind : {"Dragon", "../Enemies/Slime", "Enemies/Slime"}) {
        Json j = LevelMap();
        // Index 4 is the object with id 5, the bat, and its only property is the kind.
        j["layers"][2]["objects"][4]["properties"][0]["value"] = kind;
        auto map = Read(j);
        ASSERT_TRUE(map.ok()) << map.error();
        std::vector<std::string> problems;
        EXPECT_EQ(combat::BuildLevel(*map, "Broken", nullptr, problems), nullptr) << kind;
        ASSERT_FALSE(problems.empty()) << kind;
        // Compared in full here: the message repeats the kind exactly as the map wrote it and adds
        // nothing after it.
        EXPECT_EQ(problems[0], std::string("Levels/Test.tmj: object 5: unknown enemy kind \"") + kind + "\"");
    }
}
