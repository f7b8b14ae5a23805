/*
 * Loads the gallery scene into the test engine and uses its controls through simulated input, once
 * by direct calls and once through a scenario script. In both cases results are read from labels
 * that the scene updates in response, so a passing check covers the control, its handler and the
 * label together. The direct version also reads back the rendered pixels and saves two screenshots
 * in the build directory.
 */
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_gallery_scene.h"
#include "shell/scenario_runner.h"
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

// The gallery builds, draws legibly and its named controls work when driven like a player would.
TEST_F(UiTest, GalleryDrawsAndItsControlsRespond) {
    // The fixture's own canvas is switched off so that it neither draws over the gallery nor takes
    // its input.
    canvas->gameObject()->SetActive(false);
    RegisterUiGalleryScene();
    // Loading is asynchronous, so a few frames run before the scene is looked up.
    engine.scenes.LoadSceneAsync("UiGallery");
    Frame(3);
    Scene* scene = engine.scenes.GetSceneByName("UiGallery");
    ASSERT_NE(scene, nullptr);
    auto find = [&](const char* name) {
        GameObject* g = scene->Find(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    };
    Click(find("ClickMeButton"));
    Click(find("ClickMeButton"));
    EXPECT_EQ(find("ClickCounter")->GetComponent<Label>()->text, "Clicks: 2");

    Rect track = *ScreenRectOf(find("VolumeSlider")->Find("Handle Slide Area"));
    // The drag starts at the middle and ends at 80% of the track, which the label shows as 80.
    Drag(track.Center(), {track.x + track.w * 0.8f, track.Center().y});
    EXPECT_EQ(find("VolumeValue")->GetComponent<Label>()->text, "Volume: 80");

    // The click gives the entry focus; the simulated text then goes to the focused entry.
    Click(find("NameEntry"));
    Input::SimulateText("Wexo");
    Frame();
    EXPECT_EQ(find("NameEcho")->GetComponent<Label>()->text, "Hello, Wexo");

    Frame();
    platform::Image shot = renderer->ReadPixels();
    // The pixel scan below uses fixed coordinates up to x = 879, so a different width ends the
    // test here.
    ASSERT_EQ(shot.width, 1280);
    SavePng(shot, std::string(WEXO_BUILD_DIR) + "/ui_gallery_test.png");
    // The title is drawn in light text on the dark backdrop.
    int light = 0;
    // The strip is 480 by 50 pixels and centred on x = 640. More than 500 of its 24000 pixels,
    // about 2%, must be light.
    for (int y = 10; y < 60; ++y)
        for (int x = 400; x < 880; ++x)
            if (shot.At(x, y).r > 0.9f && shot.At(x, y).g > 0.9f) ++light;
    EXPECT_GT(light, 500);

    // Open the dropdown last, so the screenshot of a second frame shows the list over the page.
    Click(find("FruitDropdown"));
    Frame();
    SavePng(renderer->ReadPixels(), std::string(WEXO_BUILD_DIR) + "/ui_gallery_dropdown_test.png");
    // Cherry has index 3 in the gallery's own option list, and the index is part of the item's
    // name.
    Click(find("FruitDropdown")->GetComponent<Dropdown>()->listObject()->FindDeep("Item 3: Cherry"));
    EXPECT_EQ(find("FruitChoice")->GetComponent<Label>()->text, "Chosen: Cherry");
}

// The same checks as a scenario script, run by the game's scenario runner over the real input.
TEST_F(UiTest, GalleryScenarioClicksDragsAndTypes) {
    canvas->gameObject()->SetActive(false);
    RegisterUiGalleryScene();
    engine.scenes.LoadSceneAsync("UiGallery");
    // The runner is given callbacks for input, rectangles, label text and scene state, which
    // connect its steps to this engine. Objects without a label read as empty text.
    shell::ScenarioDriver driver;
    driver.pointerMove = [](Vec2 p) { Input::SimulatePointerMove(p); };
    driver.pointerDown = [](Vec2 p) { Input::SimulatePointerDown(p); };
    driver.pointerUp = [](Vec2 p) { Input::SimulatePointerUp(p); };
    driver.key = [](const std::string& k) { Input::SimulateKey(k); };
    driver.text = [](const std::string& t) { Input::SimulateText(t); };
    driver.screenRectOf = [](const GameObject* g) { return ScreenRectOf(g); };
    driver.textOf = [](const GameObject* g) {
        auto* l = g->GetComponent<Label>();
        return l ? l->text : std::string();
    };
    // No frame has run since the load was requested, so the script's first step polls this until
    // the scene exists and is loaded.
    driver.sceneReady = [this](const std::string& name) {
        Scene* s = engine.scenes.GetSceneByName(name);
        return s && s->isLoaded();
    };
    shell::ScenarioRunner runner(driver);
    std::string error;
    // The script repeats the clicks and typing of the test above, but its drag ends on the click
    // counter, which must leave the slider at its low end, 0.
    ASSERT_TRUE(runner.LoadJson(nlohmann::ordered_json::parse(R"({"steps": [
        {"do": "waitScene", "name": "UiGallery", "timeout": 2},
        {"do": "click", "object": "ClickMeButton"},
        {"do": "click", "object": "ClickMeButton"},
        {"do": "wait", "frames": 1},
        {"do": "expect", "object": "ClickCounter", "text": "Clicks: 2"},
        {"do": "drag", "from": "VolumeSlider", "to": "ClickCounter"},
        {"do": "wait", "frames": 1},
        {"do": "expect", "object": "VolumeValue", "text": "Volume: 0"},
        {"do": "type", "object": "NameEntry", "text": "Wexo"},
        {"do": "wait", "frames": 2},
        {"do": "expect", "object": "NameEcho", "text": "Hello, Wexo"}
    ]})"), error)) << error;
    // At 1/60 s a frame, 600 frames allow ten seconds of scenario time, so a script that never
    // finishes still ends the loop. BeforeFrame goes first so that the input it queues is handled
    // by the frame right after it.
    for (int frame = 0; frame < 600 && !runner.finished(); ++frame) {
        runner.BeforeFrame(1 / 60.f);
        Frame();
    }
    EXPECT_TRUE(runner.passed()) << runner.failure();
}

}  // namespace
}  // namespace wexo::platform::ui::testing
