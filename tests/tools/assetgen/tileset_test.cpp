// Tilesets from recipes: the sheet and the Tiled tileset agree with each other and with the game's own
// map reader, and a bad recipe is an error naming the file and the tile.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/assets/tiled_map.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/tileset.h"

namespace wexo::tools::assetgen {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string and not a failure, so callers have to notice the empty text
// themselves.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Besides its own folders, each test gets a copy of a picture from the finished build, placed in
// the output folder because that is where recipes find the pictures they name.
class TilesetGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("wexo-tileset-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "src/tilesets");
        fs::create_directories(dir_ / "out/World");
        options_.sourceDir = dir_ / "src";
        options_.outDir = dir_ / "out";
        // A picture an earlier step made.
        fs::copy_file(fs::path(WEXO_BUILD_DIR) / "assets/World/Rock.png", dir_ / "out/World/Rock.png");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Replaces a file of the same name, which lets one test go through many recipes under a single
    // name.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / "src/tilesets" / name) << text; }

    fs::path dir_;
    GenerateOptions options_;
};

// The pixel at (x, y) of a PNG, RGBA.
struct Pixel {
    uint8_t r, g, b, a;
};
// If the picture cannot be loaded, the result is all zeros and w and h are left untouched, so
// callers should start them at 0. The position is not checked against the size, so it has to lie
// inside the picture. The file is loaded anew on every call.
Pixel PixelAt(const fs::path& png, int x, int y, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (w) *w = s->w;
    if (h) *h = s->h;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Pixel out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return out;
}

TEST_F(TilesetGeneration, SheetAndTiledTilesetAgreeAndReadBackInAMap) {
    // Each tile tries something different. "Red" is a plain drawing, "RedRock" builds on it and
    // adds properties and a picture, and "Blue" splits its SVG over a list of strings that have to
    // be joined, then scatters shapes from a fixed seed.
    Write("Yard.json", R"({"tileSize": 40, "columns": 2, "tiles": [
      {"name": "Red", "type": "Floor", "layers": [{"svg": "<rect width='40' height='40' fill='#ff0000'/>"}]},
      {"name": "RedRock", "base": "Red", "properties": {"solid": true, "cost": 3, "speed": 1.5, "note": "x"},
       "layers": [{"picture": "World/Rock", "x": 20, "y": 20, "size": 30}]},
      {"name": "Blue", "type": "Wall", "layers": [{"svg": ["<rect width='40' height='40'", " fill='#0000ff'/>"]},
       {"scatter": {"shape": "<circle r='2' fill='#ffffff'/>", "count": 3, "seed": 4}}]}
    ]})");
    GenerateReport report;
    GenerateTilesets(options_, report);
    ASSERT_TRUE(report.errors.empty()) << report.errors[0];
    int w = 0, h = 0;
    const fs::path png = options_.outDir / "Tilesets/Yard.png";
    Pixel corner = PixelAt(png, 1, 1, &w, &h);
    // Two columns of 40 pixels.
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 80) << "three tiles in two columns make two rows";
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(PixelAt(png, 41, 1).r, 255) << "the second tile starts from its base";
    // The second tile starts at x = 40, so its own point (20, 20), where the picture is placed, is
    // (60, 20) on the sheet.
    Pixel rockMiddle = PixelAt(png, 60, 20);
    EXPECT_FALSE(rockMiddle.r == 255 && rockMiddle.g == 0) << "and draws the picture over it";
    // The third tile wraps to the second row, which starts at y = 40.
    EXPECT_EQ(PixelAt(png, 1, 41).b, 255);
    EXPECT_EQ(PixelAt(png, 41, 41).a, 0) << "the rest of the sheet is clear";

    // The game reads the tileset as Tiled would, through a map that uses it.
    std::string map = R"({"type": "map", "orientation": "orthogonal", "width": 1, "height": 1,
      "tilewidth": 40, "tileheight": 40, "tilesets": [{"firstgid": 1, "source": "../Tilesets/Yard.tsj"}],
      "layers": [{"name": "G", "type": "tilelayer", "width": 1, "height": 1, "data": [3]}]})";
    // The map lies in Levels, so "../Tilesets/Yard.tsj" must resolve to "Tilesets/Yard.tsj" before
    // it reaches this callback, which looks below the output folder. The callback returns text
    // even for a missing file, so that case would reach the reader as an empty tileset and not as
    // an absent one.
    auto read = platform::ParseTiledMap(map, "Levels/Yard.tmj", [&](const std::string& p) -> std::optional<std::string> {
        return ReadFile(options_.outDir / p);
    });
    ASSERT_TRUE(read.ok()) << read.error();
    const platform::TiledTileset& ts = read->tilesets[0];
    EXPECT_EQ(ts.image, "Tilesets/Yard.png");
    EXPECT_EQ(ts.imageWidth, 80);
    EXPECT_EQ(ts.tileCount, 3);
    // Tile 2 in two columns is in column 2 % 2 = 0 and row 2 / 2 = 1, hence x = 0 and y = 40.
    EXPECT_EQ(ts.SourceRect(2), (platform::Rect{0, 40, 40, 40}));
    // Tiles are looked up by their index in the tileset, counted from 0 and without firstgid, so 1
    // is "RedRock". The pointer is used on the next line, hence the assertion.
    ASSERT_TRUE(ts.Tile(1));
    const platform::TiledProperties& p = ts.Tile(1)->properties;
    // The tile's name travels as an ordinary property beside the recipe's own, and the checks that
    // follow make sure each value keeps its type.
    EXPECT_EQ(p.String("name"), "RedRock");
    EXPECT_TRUE(p.Bool("solid"));
    EXPECT_EQ(p.Int("cost"), 3);
    EXPECT_FLOAT_EQ(p.Float("speed"), 1.5f);
    EXPECT_EQ(ts.Tile(2)->type, "Wall");
}

TEST_F(TilesetGeneration, BadRecipesAreErrorsNamingFileAndTile) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    // Messages are matched as parts of the error, so some rows give only the telling piece. The
    // two bad pictures fail differently: "../../etc/x" is refused for its form, while
    // "World/Nothing" is a proper path with no picture behind it.
    const Case cases[] = {
        {"[]", "tilesets/Bad.json: not a JSON object"},
        {R"({"tiles": []})", "tilesets/Bad.json: \"tiles\" is missing or empty"},
        {R"({"tileSize": 4, "tiles": [{"name": "A", "layers": [{"svg": ""}]}]})", "\"tileSize\" is outside 8..512"},
        {R"({"tiles": [{"layers": []}]})", "tilesets/Bad.json: tile 0: needs a \"name\""},
        {R"({"tiles": [{"name": "A", "layers": [{"svg": ""}]}, {"name": "A", "layers": [{"svg": ""}]}]})",
         "tile A: the name is used twice"},
        {R"({"tiles": [{"name": "A", "base": "Nope", "layers": [{"svg": ""}]}]})", "tile A: \"base\" names no earlier tile"},
        {R"({"tiles": [{"name": "A", "layers": [{"paint": 1}]}]})", "tile A: a layer needs \"svg\", \"scatter\" or \"picture\""},
        {R"({"tiles": [{"name": "A", "layers": [{"scatter": {"shape": "<g/>", "count": 100000}}]}]})", "\"count\" is outside"},
        {R"({"tiles": [{"name": "A", "layers": [{"picture": "World/Rock"}]}]})", "a picture needs a \"size\""},
        {R"({"tiles": [{"name": "A", "layers": [{"picture": "../../etc/x", "size": 4}]}]})", "is not an asset path"},
        {R"({"tiles": [{"name": "A", "layers": [{"picture": "World/Nothing", "size": 4}]}]})",
         "tile A: the picture World/Nothing is not among the generated ones"},
        {R"({"tiles": [{"name": "A", "layers": [{"svg": "<rect"}]}]})", "tilesets/Bad.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        Write("Bad.json", c.recipe);
        GenerateReport report;
        GenerateTilesets(options_, report);
        ASSERT_FALSE(report.errors.empty());
        EXPECT_NE(report.errors[0].find(c.message), std::string::npos) << report.errors[0];
        // A failed recipe may not leave a tileset behind, or the game could load one that does not
        // match its sheet.
        EXPECT_FALSE(fs::exists(options_.outDir / "Tilesets/Bad.tsj"));
    }
}

}  // namespace
}  // namespace wexo::tools::assetgen
