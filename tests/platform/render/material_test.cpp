// Sprite materials as the software renderer draws them (the window backend runs the same drawing code
// on SDL's other renderers): rims, the list with an appended material, the flash, and a camera that
// draws a stage into its own picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"

using namespace wexo::platform;

namespace {

// Holds an engine with one screen camera and a headless 100x100 target. The view is one unit high,
// so a distance of 0.01 units is one pixel and pixel (50, 50) is the middle.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        renderer = Renderer::CreateHeadless(100, 100);
        ASSERT_TRUE(renderer);
        engine.scenes.LoadPersistentScene("Test", [](Scene&) {});
        auto* camObject = GameObject::Create("Camera");
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 0.5f;  // 100 screen pixels a unit
        camera->backgroundColor = Color::Black();
    }
    // A 40x40-pixel square of one colour (0.4 units at 100 pixels a unit), in the middle of the view.
    SpriteRenderer* Square(Color c, GameObject* parent = nullptr) {
        // Centred in the view, the square covers pixels 30 to 69 both ways; the pixels probed in
        // the tests below follow from that.
        Image img;
        img.width = img.height = 40;
        img.rgba.resize(40 * 40 * 4);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) img.Set(x, y, c);
        auto* go = GameObject::Create("Square", parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(Texture::FromImage(img));
        return sr;
    }
    // Draws without ticking the engine, so game time stays exactly where the test has put it.
    Image Frame() {
        RenderSystem::Get().DrawFrame(*renderer);
        return renderer->ReadPixels();
    }
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

// The width is in world units: 0.04 makes a rim of 4 pixels in this view.
Material Rim(Color c, float width) {
    Material m;
    m.name = "Rim";
    m.shader = MaterialShader::Outline;
    m.outlineWidth = width;
    m.SetColor("_OutlineColor", c);
    return m;
}

TEST_F(MaterialTest, OutlineDrawsARimInItsColourAroundThePicture) {
    auto* sr = Square(Color::Rgb(200, 0, 0));
    // The frame without a rim shows that pixel 72 is black beforehand, so the green found there
    // later can only come from the outline.
    Image plain = Frame();
    EXPECT_EQ(plain.At(50, 50), Color::Rgb(200, 0, 0));
    EXPECT_EQ(plain.At(72, 50), Color::Black());

    sr->SetMaterial(Rim(Color::Rgb(0, 255, 0), 0.04f));
    Image rimmed = Frame();
    EXPECT_EQ(rimmed.At(50, 50), Color::Rgb(200, 0, 0)) << "the picture stays on top";
    // The square ends at pixel 69, so the rim takes 70 to 73: 72 lies in it and 76 beyond it.
    EXPECT_EQ(rimmed.At(72, 50), Color::Rgb(0, 255, 0)) << "4 pixels of rim right of the square";
    EXPECT_EQ(rimmed.At(76, 50), Color::Black());

    // Appending keeps the first material and adds the second one's rim.
    sr->SetMaterial(Material::Default());
    sr->AddMaterial(Rim(Color::Rgb(0, 0, 255), 0.04f));
    EXPECT_TRUE(sr->HasMaterial("Rim"));
    // Two pixels outside the edge at 30, which checks the rim on a horizontal side as well.
    EXPECT_EQ(Frame().At(50, 28), Color::Rgb(0, 0, 255));
}

TEST_F(MaterialTest, FlashBlinksWithGameTime) {
    auto* sr = Square(Color::Rgb(100, 0, 0));
    Material flash;
    flash.shader = MaterialShader::Flash;
    flash.alpha = 0.5f;
    flash.flashPeriod = 0.1f;
    sr->SetMaterial(flash);
    // Both times lie half a period into their stretch of 0.1, so rounding at a period's edge
    // cannot tip the result.
    engine.time.time = 0.05;  // lit
    Color lit = Frame().At(50, 50);
    engine.time.time = 0.15;  // dark
    Color dark = Frame().At(50, 50);
    // Red 100 at alpha 0.5 over black gives 50; the tolerance of 0.02 allows about 5 levels of
    // 255.
    EXPECT_NEAR(dark.r, 50 / 255.0f, 0.02f) << "half see-through over black";
    // The square itself has no green, so whatever green shows up comes from the flash.
    EXPECT_GT(lit.g, 0.5f) << "white light added on top";
    EXPECT_GT(lit.r, dark.r);
}

TEST_F(MaterialTest, MaterialsLoadFromDataWithTheDefaultForMissingOnes) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("wexo_materials_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Materials");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. The unknown key "bogus" must not keep the other values from loading.
    std::ofstream(dir / "Materials" / "Glow.json")
        << R"({"shader": "Outline", "outlineWidth": 0.1, "_OutlineColor": {"r": 1, "g": 0.5, "b": 0}, "bogus": 1})";
    std::ofstream(dir / "Materials" / "Bad.json") << R"({"shader": "Plasma", "alpha": -3})";
    AssetStore::Get().SetRoots({dir});
    Material glow = Material::Load("Materials/Glow");
    EXPECT_EQ(glow.shader, MaterialShader::Outline);
    EXPECT_FLOAT_EQ(glow.outlineWidth, 0.1f);
    // The data gives no alpha for the colour, which then counts as opaque.
    EXPECT_EQ(glow.GetColor("_OutlineColor"), (Color{1, 0.5f, 0, 1}));
    Material bad = Material::Load("Materials/Bad");
    EXPECT_EQ(bad.shader, MaterialShader::Sprite) << "unknown shader keeps the default";
    // The negative alpha in the file is not taken over.
    EXPECT_EQ(bad.alpha, 1);
    Material missing = Material::Load("Materials/Nope");
    // A missing file still yields a usable material, and the log is the only sign of the wrong
    // path.
    EXPECT_EQ(missing.name, "Materials/Default");
    EXPECT_NE(LogHistory().find("Material \"Materials/Nope\" not found"), std::string::npos);
    // The store is shared by the whole process, so its roots are cleared before the directory they
    // name is deleted.
    AssetStore::Get().SetRoots({});
    std::filesystem::remove_all(dir);
}

TEST_F(MaterialTest, AnOffScreenCameraDrawsOnlyItsStage) {
    auto* stage = GameObject::Create("Stage");
    // Far outside the screen camera's view, which reaches only half a unit from the origin.
    stage->localPosition = {100, 0};
    auto* stageCamObject = GameObject::Create("StageCamera", stage);
    auto* stageCam = stageCamObject->AddComponent<Camera>();
    stageCam->targetWidth = 50;
    stageCam->targetHeight = 50;
    stageCam->orthographicSize = 0.5f;
    stageCam->depth = 5;  // a higher depth does not make it the screen's camera
    stageCam->cullingRoot = stage;
    stageCam->backgroundColor = Color::Rgb(0, 0, 80);
    Square(Color::Rgb(0, 200, 0), stage);
    EXPECT_EQ(Camera::main(), camera);

    Image screen = Frame();
    EXPECT_EQ(screen.At(50, 50), Color::Black()) << "the stage's square is not on the screen";
    Image picture = RenderSystem::Get().RenderCamera(*renderer, *stageCam);
    ASSERT_EQ(picture.width, 50);
    // Here 50 pixels span one unit, so the 0.4 unit square is 20 pixels wide and covers 15 to 34:
    // (25, 25) hits it and (2, 2) shows the background.
    EXPECT_EQ(picture.At(25, 25), Color::Rgb(0, 200, 0));
    EXPECT_EQ(picture.At(2, 2), Color::Rgb(0, 0, 80));
    EXPECT_TRUE(RenderSystem::Get().RenderCamera(*renderer, *camera).empty()) << "the screen camera has no picture";
}

}  // namespace
