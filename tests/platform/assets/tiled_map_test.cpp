// Tiled maps as plain data: what a level designer saves in `tiled` reads back faithfully, world units
// come out of the one conversion, and a damaged map is refused with its file and object named.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/tiled_map.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/gzip.h"

using namespace wexo::platform;
using Json = nlohmann::ordered_json;

namespace {

// A small map as Tiled 1.8 writes it: a ground layer, a group holding an object layer, an external
// tileset beside the levels folder and an embedded image collection.
Json SmallMap() {
    // The tests damage this map by position: layers[0] is Ground, layers[1].layers[0] is Objects,
    // and the object with id N sits at index N - 1. Reordering or inserting entries therefore
    // changes what those tests break. Each call parses afresh, so edits never leak from one test
    // to another.
    return Json::parse(R"({
      "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
      "renderorder": "right-down", "width": 3, "height": 2, "tilewidth": 100, "tileheight": 100,
      "infinite": false, "nextlayerid": 4, "nextobjectid": 6,
      "properties": [{"name": "music", "type": "string", "value": "event:/Music/Fight"}],
      "tilesets": [
        {"firstgid": 1, "source": "../Tilesets/Ground.tsj"},
        {"firstgid": 20, "name": "Props", "tilewidth": 200, "tileheight": 200, "tilecount": 2, "columns": 0,
         "tiles": [{"id": 0, "image": "../World/Tree.png", "imagewidth": 128, "imageheight": 128},
                   {"id": 1, "image": "../World/Rock.png", "imagewidth": 128, "imageheight": 128}]}
      ],
      "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": 3, "height": 2, "visible": true, "opacity": 1,
         "data": [1, 2, 3, 0, 2147483650, 5]},
        {"id": 2, "name": "Things", "type": "group", "offsetx": 10, "offsety": 0, "opacity": 0.5, "layers": [
          {"id": 3, "name": "Objects", "type": "objectgroup", "objects": [
            {"id": 1, "name": "Wall", "type": "Wall", "x": 100, "y": 200, "width": 200, "height": 100,
             "rotation": 0, "visible": true},
            {"id": 2, "name": "", "type": "WexoSpawn", "x": 150, "y": 50, "width": 0, "height": 0, "point": true},
            {"id": 3, "name": "Oak", "class": "Scenery", "gid": 20, "x": 0, "y": 200, "width": 200, "height": 200},
            {"id": 4, "name": "Pond", "type": "", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 100, "y": 0}, {"x": 100, "y": 50}]},
            {"id": 5, "name": "Ambush", "type": "Trigger", "x": 0, "y": 0, "width": 100, "height": 100,
             "properties": [
               {"name": "once", "type": "bool", "value": true},
               {"name": "target", "type": "object", "value": 3},
               {"name": "count", "type": "int", "value": 4},
               {"name": "speed", "type": "float", "value": 1.5},
               {"name": "tint", "type": "color", "value": "#80ff0000"}]}
          ]}
        ]}
      ]
    })");
}

// Eight tiles of 100 px in four columns fill the 400 x 200 picture exactly. With firstgid 1 they
// take the tile numbers 1 to 8, which leaves a gap before Props at 20. Only tile 1 has an entry of
// its own.
const char* kGroundTileset = R"({"name": "Ground", "tilewidth": 100, "tileheight": 100, "tilecount": 8,
  "columns": 4, "image": "Ground.png", "imagewidth": 400, "imageheight": 200, "margin": 0, "spacing": 0,
  "tiles": [{"id": 1, "type": "Floor", "properties": [{"name": "solid", "type": "bool", "value": false}]}]})";

// Stands in for the asset folder. Keys are paths already resolved against the map's folder, so
// "../Tilesets/Ground.tsj" seen from Levels/ is looked up as "Tilesets/Ground.tsj".
struct Files {
    std::map<std::string, std::string> byPath{{"Tilesets/Ground.tsj", kGroundTileset}};
    TiledFileReader reader() const {
        // The lambda keeps `this`, so a reader must not outlive its Files. An absent path gives
        // nullopt, which is how the tests play a missing file.
        return [this](const std::string& p) -> std::optional<std::string> {
            auto it = byPath.find(p);
            if (it == byPath.end()) return std::nullopt;
            return it->second;
        };
    }
};

// Goes through text, so the JSON parsing is exercised as well. The path given here is the base for
// the tileset's relative source and the prefix expected on each error. The default Files lives
// until the full expression calling Parse ends, which covers the reader's use during the call.
Result<TiledMap> Parse(const Json& j, const Files& files = Files{}) {
    return ParseTiledMap(j.dump(), "Levels/Small.tmj", files.reader());
}

// Compares with a tolerance because scaling and rotating in floats need not land exactly on the
// decimal values.
void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

}  // namespace

TEST(TiledMapTest, ReadsLayersObjectsTilesetsAndProperties) {
    auto map = Parse(SmallMap());
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->properties.String("music"), "event:/Music/Fight");

    // The group is flattened: its offset and opacity reach the layer inside it.
    ASSERT_EQ(map->layers.size(), 2u);
    const TiledLayer* ground = map->FindLayer("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->kind, TiledLayer::Kind::Tiles);
    // Column 1 of row 1 in a map 3 wide is index 1 * 3 + 1 = 4, which holds 2147483650 = 2^31 + 2:
    // the top bit is the horizontal flip and the tile is 2.
    EXPECT_EQ(ground->GidAt(1, 1), 2u) << "flip flags are not part of the tile";
    EXPECT_EQ(ground->data[4] & kTiledFlipX, kTiledFlipX) << "but they are kept";
    EXPECT_EQ(ground->GidAt(3, 0), 0u);
    const TiledLayer* objects = map->FindLayer("Objects");
    ASSERT_TRUE(objects);
    ExpectNear(objects->offset, {10, 0});
    EXPECT_FLOAT_EQ(objects->opacity, 0.5f);

    // The external tileset is read relative to the map, its picture relative to the tileset.
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].source, "Tilesets/Ground.tsj");
    EXPECT_EQ(map->tilesets[0].image, "Tilesets/Ground.png");
    int local = -1;
    EXPECT_EQ(map->TilesetOf(6, &local), &map->tilesets[0]);
    // The local id counts from the tileset's firstgid: 6 - 1 = 5.
    EXPECT_EQ(local, 5);
    // With four columns, tile 5 is column 1 of row 1, so its rectangle starts at (100, 100).
    EXPECT_EQ(map->tilesets[0].SourceRect(5), (Rect{100, 100, 100, 100}));
    ASSERT_TRUE(map->tilesets[0].Tile(1));
    EXPECT_EQ(map->tilesets[0].Tile(1)->type, "Floor");
    // Tile(local) relies on TilesetOf having written `local` first, an order C++17 guarantees for
    // a chained call. Here 21 - 20 = 1, the second picture of the collection.
    EXPECT_EQ(map->TilesetOf(21, &local)->Tile(local)->image, "World/Rock.png");
    // Props holds two tiles, 20 and 21, so 22 is the first number past the last tileset.
    EXPECT_EQ(map->TilesetOf(22), nullptr);

    // The argument is the object's id in the map, not its place in the list.
    const TiledObject* spawn = map->FindObject(2);
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->shape, TiledShape::Point);
    EXPECT_EQ(spawn->type, "WexoSpawn");
    EXPECT_EQ(map->FindObject(3)->type, "Scenery") << "the class of Tiled 1.9 reads like the type of 1.8";
    EXPECT_EQ(map->FindObject(3)->shape, TiledShape::Tile);
    EXPECT_EQ(map->FindObject(4)->shape, TiledShape::Polygon);
    EXPECT_EQ(map->FindObject(4)->points.size(), 3u);

    const TiledProperties& p = map->FindObject(5)->properties;
    EXPECT_TRUE(p.Bool("once"));
    EXPECT_EQ(p.ObjectRef("target"), 3);
    EXPECT_EQ(p.Int("count"), 4);
    EXPECT_FLOAT_EQ(p.Float("speed"), 1.5f);
    EXPECT_FLOAT_EQ(p.Float("count"), 4.0f) << "an int reads as a float";
    // Tiled writes the alpha first: 80 is alpha 128, ff is red 255, and green and blue are 0.
    EXPECT_EQ(p.ColorValue("tint"), Color::Rgb(255, 0, 0, 128));
    EXPECT_EQ(p.String("missing", "fallback"), "fallback");
    EXPECT_EQ(p.Int("once", 7), 7) << "a property of another type gives the fallback";
}

TEST(TiledMapTest, ObjectsLandInWorldUnitsWithYUp) {
    auto map = Parse(SmallMap());
    ASSERT_TRUE(map.ok()) << map.error();
    const TiledObject& wall = *map->FindObject(1);  // 200 x 100 px from (100, 200), y down
    // One world unit is 100 px and y changes sign, so (100, 200) becomes (1, -2).
    ExpectNear(wall.WorldPosition(), {1, -2});
    // The centre in pixels is (100 + 200 / 2, 200 + 100 / 2) = (200, 250), hence (2, -2.5).
    ExpectNear(wall.WorldCenter(), {2, -2.5f});
    ExpectNear(wall.WorldSize(), {2, 1});
    ExpectNear(map->FindObject(2)->WorldCenter(), {1.5f, -0.5f});
    // A tile object hangs from its bottom-left corner: 200 px square whose bottom is at y = 200.
    ExpectNear(map->FindObject(3)->WorldCenter(), {1, -1});
    // This is the middle of the polygon's bounding box, 100 x 50 px, and not the mean of its three
    // corners.
    ExpectNear(map->FindObject(4)->WorldCenter(), {0.5f, -0.25f});

    // Tiled turns clockwise on screen about the anchor; the engine turns counter-clockwise.
    TiledObject turned = wall;
    turned.rotation = 90;
    // The centre lies (100, 50) px from the anchor. A quarter turn clockwise with y down makes
    // that (-50, 100), so it moves to (50, 300) px, or (0.5, -3).
    ExpectNear(turned.WorldCenter(), {0.5f, -3});
    EXPECT_FLOAT_EQ(turned.WorldRotation(), -90);
}

TEST(TiledMapTest, TileDataInBase64WithOrWithoutGzip) {
    std::vector<uint8_t> raw;
    // Each tile number becomes four bytes, lowest first, so 5 is written as 05 00 00 00 and the
    // six tiles take 24 bytes. The fifth tile carries no flip flag here, unlike in SmallMap.
    for (uint32_t gid : {1u, 2u, 3u, 0u, 2u, 5u})
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(gid >> (8 * b)));
    for (bool gzip : {false, true}) {
        Json j = SmallMap();
        // A reference into `j`, so the edits below change the map that is parsed.
        Json& layer = j["layers"][0];
        layer["encoding"] = "base64";
        std::vector<uint8_t> bytes = gzip ? GzipCompress(raw).value() : raw;
        if (gzip) layer["compression"] = "gzip";
        layer["data"] = Base64Encode(bytes);
        auto map = Parse(j);
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(map->layers[0].data, (std::vector<uint32_t>{1, 2, 3, 0, 2, 5}));
    }
}

TEST(TiledMapTest, DamagedMapsAreRefusedNamingFileAndObject) {
    struct Case {
        const char* what;
        // Receives both the map and the files, since some cases spoil the tileset file and leave
        // the map alone.
        std::function<void(Json&, Files&)> damage;
        const char* message;
    };
    // Messages are fragments to be found in the error, not whole texts. The valid tile numbers are
    // 1 to 8 and 20 to 21, so 99 and 500 belong to no tileset, and moving the second firstgid to 5
    // makes it collide with Ground's 5 to 8. Index 2 of the data is column 2 of row 0, hence "(2,
    // 0)".
    const Case cases[] = {
        {"not a map", [](Json& j, Files&) { j = Json::array(); }, "Levels/Small.tmj: not a map object"},
        {"no width", [](Json& j, Files&) { j.erase("width"); }, "\"width\" is missing"},
        {"huge map", [](Json& j, Files&) { j["width"] = 100000; }, "outside 1..4096"},
        {"infinite", [](Json& j, Files&) { j["infinite"] = true; }, "infinite maps are not supported"},
        {"isometric", [](Json& j, Files&) { j["orientation"] = "isometric"; }, "orientation \"isometric\""},
        {"short data", [](Json& j, Files&) { j["layers"][0]["data"].erase(0); }, "layer \"Ground\": has 5 tiles"},
        {"text tile", [](Json& j, Files&) { j["layers"][0]["data"][0] = "x"; }, "not a tile number"},
        {"stray tile", [](Json& j, Files&) { j["layers"][0]["data"][2] = 99; }, "layer \"Ground\" at (2, 0): tile 99"},
        {"zlib", [](Json& j, Files&) { j["layers"][0]["encoding"] = "base64"; j["layers"][0]["compression"] = "zlib"; j["layers"][0]["data"] = ""; }, "\"zlib\" is not supported"},
        {"layer kind", [](Json& j, Files&) { j["layers"][0]["type"] = "hexlayer"; }, "unknown layer type \"hexlayer\""},
        {"object id", [](Json& j, Files&) { j["layers"][1]["layers"][0]["objects"][1]["id"] = 1; }, "object 1 appears twice"},
        {"dangling ref", [](Json& j, Files&) { j["layers"][1]["layers"][0]["objects"][4]["properties"][1]["value"] = 42; },
         "object 5: property \"target\" points at object 42"},
        {"bad property", [](Json& j, Files&) { j["layers"][1]["layers"][0]["objects"][4]["properties"][0]["value"] = "yes"; },
         "object 5: property \"once\" of type bool"},
        {"negative size", [](Json& j, Files&) { j["layers"][1]["layers"][0]["objects"][0]["width"] = -1; }, "object 1: negative size"},
        {"stray tile object", [](Json& j, Files&) { j["layers"][1]["layers"][0]["objects"][2]["gid"] = 500; }, "object 3: tile 500"},
        {"tileset outside", [](Json& j, Files&) { j["tilesets"][0]["source"] = "../../etc/passwd"; }, "lies outside the asset folder"},
        {"tileset missing", [](Json& j, Files& f) { f.byPath.clear(); }, "tileset \"../Tilesets/Ground.tsj\" is missing"},
        {"tileset not json", [](Json& j, Files& f) { f.byPath["Tilesets/Ground.tsj"] = "{"; }, "is not valid JSON"},
        {"overlapping tilesets", [](Json& j, Files&) { j["tilesets"][1]["firstgid"] = 5; }, "share tile numbers"},
        {"deep groups", [](Json& j, Files&) {
             Json layers = j["layers"];
             // Each pass wraps the previous result in one more group, so the original layers end
             // up 20 groups deep, beyond the limit of 16.
             for (int i = 0; i < 20; ++i) layers = Json::array({Json{{"name", "g"}, {"type", "group"}, {"layers", layers}}});
             j["layers"] = layers;
         }, "nested deeper than 16"},
    };
    for (const Case& c : cases) {
        // Map and files are built anew for each case, so one case's damage cannot hide or cause
        // another's error.
        Json j = SmallMap();
        Files files;
        c.damage(j, files);
        auto map = Parse(j, files);
        EXPECT_FALSE(map.ok()) << c.what;
        EXPECT_NE(map.error().find(c.message), std::string::npos) << c.what << ": " << map.error();
        // Searching backwards from position 0 can only match at the very start, so the map's path
        // must open the error even when the fault lies in a tileset file.
        EXPECT_EQ(map.error().rfind("Levels/Small.tmj", 0), 0u) << c.what << ": " << map.error();
    }
    // No reader is needed: the text fails as JSON before a tileset could be named.
    EXPECT_FALSE(ParseTiledMap("{ not json", "Levels/Broken.tmj", nullptr).ok());
}

TEST(TiledMapTest, RelativePathsStayInsideTheAssetFolder) {
    struct Case {
        const char* from;
        const char* rel;
        std::optional<std::string> want;
    };
    // Paths resolve against the folder of `from`, not the file itself: from Levels/A.tmj, one ".."
    // leaves Levels and reaches the root, and a second has nothing left to climb and is refused. A
    // ".." that stays inside, as in "./sub/../G.png", is simply folded away. Absolute paths,
    // backslashes and an empty path are refused with nullopt.
    const Case cases[] = {
        {"Levels/A.tmj", "../Tilesets/G.tsj", "Tilesets/G.tsj"},
        {"Levels/A.tmj", "G.tsj", "Levels/G.tsj"},
        {"Levels/A.tmj", "./sub/../G.png", "Levels/G.png"},
        {"Tilesets/G.tsj", "G.png", "Tilesets/G.png"},
        {"Levels/A.tmj", "../../G.tsj", std::nullopt},
        {"Levels/A.tmj", "/etc/passwd", std::nullopt},
        {"Levels/A.tmj", "..\\G.tsj", std::nullopt},
        {"Levels/A.tmj", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveTiledPath(c.from, c.rel), c.want) << c.from << " + " << c.rel;
}
