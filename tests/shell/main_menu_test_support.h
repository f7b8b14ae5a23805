/*
 * Runs a whole game inside one test process, without a window of its own or a real save. SetUp
 * points the process-wide paths, asset roots and hooks at test values, Boot hands over a record
 * and builds the persistent scene, and Tick then drives the engine at a fixed 60 frames a second
 * until the wanted scene stands. TearDown puts the shared state back, so the order of tests does
 * not matter. Derived fixtures must call Boot before they use controller() or record(), since both
 * go through the controller that it creates.
 */
#pragma once
// A booted game for the screen tests: a scene controller with a prepared record (no save file, no fader),
// the real scenes registered, the built assets as the asset root and a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "progress/player_data.h"
#include "shell/game_app.h"
#include "shell/scene_controller.h"

namespace wexo::menutest {

class BootedGame : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        namespace fs = std::filesystem;
        // The folder is named after the test alone, so leftovers of an earlier run that broke off
        // would be found again, which is why it is removed before it is created.
        dataDir = fs::temp_directory_path() /
                  ("wexo_menu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        previousData = platform::PersistentDataPath();
        platform::SetPersistentDataPath(dataDir);
        previousRoots = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "assets", fs::path(WEXO_BUILD_DIR) / "assets"});
        // The cache belongs to the process and outlives a test. It is emptied whenever the roots
        // change, or assets found under the old roots could still be served.
        platform::AssetStore::Get().ClearCache();
        engine = std::make_unique<platform::Engine>();
        platform::Input::Reset();
        // Replaces the polling of real events: each frame just starts a new input frame, so input
        // comes from the tests alone.
        engine->pollInput = [] { platform::Input::BeginFrame(); };
        shell::RegisterGameScenes();
        shell::SceneController::isMasterBankLoaded = [] { return true; };
    }
    void TearDown() override {
        // Objects go first, while the data path, the asset roots and the active record are still
        // those they ran with.
        engine->DestroyAll();
        engine.reset();
        shell::SceneController::loadPlayer = nullptr;
        shell::SceneController::isMasterBankLoaded = nullptr;
        progress::PlayerData::ClearActiveDataSource();
        platform::AssetStore::Get().SetRoots(previousRoots);
        platform::AssetStore::Get().ClearCache();
        platform::SetPersistentDataPath(previousData);
        std::filesystem::remove_all(dataDir);
    }

    // Boots with `record` as the loaded save, straight into `scene`.
    void Boot(const progress::PlayerData& record, const std::string& scene = "MainMenu") {
        // The hook outlives this call and may run again, so it holds a shared copy and fills the
        // slot with a new PlayerData each time. Changes made during play do not flow back into the
        // prepared record.
        auto copy = std::make_shared<progress::PlayerData>(record);
        shell::SceneController::loadPlayer = [copy](std::unique_ptr<progress::PlayerData>& slot) {
            slot = std::make_unique<progress::PlayerData>(*copy);
            return true;
        };
        engine->scenes.LoadPersistentScene("Persistent", [scene](platform::Scene&) {
            auto* fader = platform::GameObject::Create("Fader")->AddComponent<platform::ui::CanvasGroup>();
            auto* controller = platform::GameObject::Create("SceneController")->AddComponent<shell::SceneController>();
            // The fields are set while the scene is being built, before the first Tick, so the
            // controller finds them when it starts.
            controller->startingSceneName = scene;
            controller->faderCanvasGroup = fader;
            controller->fadeDuration = 0.1f;
        });
        // A failed ASSERT leaves Boot but not the test that called it, so tests check the pointers
        // they need before following them.
        ASSERT_TRUE(RunUntilScene(scene)) << scene << " did not load";
    }
    // Gives up after 240 frames, 4 s of game time. The name, the loaded state and the end of the
    // fade must all hold in the same frame.
    bool RunUntilScene(const std::string& name, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            auto* active = engine->scenes.GetActiveScene();
            if (active && active->name() == name && active->isLoaded() && !controller()->isFading) {
                Tick();  // Start of the new scene's behaviours
                return true;
            }
        }
        return false;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Tick(1.0f / 60.0f);
    }
    shell::SceneController* controller() const { return shell::SceneController::instance; }
    // Refers to the object that the controller owns now. Ask again after a record has been loaded
    // anew instead of keeping the reference.
    progress::PlayerData& record() const { return *controller()->playerData; }
    platform::GameObject* Find(const std::string& name) const {
        auto* active = engine->scenes.GetActiveScene();
        return active ? active->Find(name) : nullptr;
    }
    template <class T>
    T* FindComponent(const std::string& name) const {
        auto* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataDir, previousData;
    std::vector<std::filesystem::path> previousRoots;
};

}  // namespace wexo::menutest
