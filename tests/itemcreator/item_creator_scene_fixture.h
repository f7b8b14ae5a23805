#pragma once
// The item creator scene as the game builds it ("ItemCreationScene"), headless at 1920x1080, over an active
// record and the game's built assets, with a folder of the test's own assets stacked on top (solid icons).
// Helpers press what a player presses and read what the screen shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "compendium/compendium_list_manager.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_art_manager.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_creator_recipe_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "shell/scene_registry.h"

namespace wexo::itemcreator::scene_testing {

using platform::GameObject;

class ItemCreatorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        platform::Input::Reset();
        platform::ui::EventSystem::Get().Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("wexo-creator-scene-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        savedRoots_ = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets", dir_ / "assets"});
        platform::AssetStore::Get().ClearCache();
        renderer = platform::Renderer::CreateHeadless(1920, 1080);
        ASSERT_TRUE(renderer);
        engine.pollInput = [] { platform::Input::BeginFrame(); };
        engine.render = [this] { platform::RenderSystem::Get().DrawFrame(*renderer); };
        record = std::make_unique<progress::PlayerData>();
        progress::PlayerData::SetActiveRecord(record.get());
        engine.scenes.LoadPersistentScene("Test", [](platform::Scene&) {});
    }

    void TearDown() override {
        engine.DestroyAll();
        platform::TextRenderer::ClearCache();
        renderer.reset();
        platform::Input::Reset();
        progress::PlayerData::ClearActiveDataSource();
        compendium::CompendiumListManager::getCompendiumListResult.Clear();
        platform::AssetStore::Get().SetRoots(savedRoots_);
        platform::AssetStore::Get().ClearCache();
        std::filesystem::remove_all(dir_);
    }

    // Loads the scene and lets it start.
    void Open() {
        itemcreator::RegisterItemCreationScene();
        engine.scenes.LoadSceneAsync("ItemCreationScene");
        Frame(3);
        ASSERT_TRUE(ItemCreatorManager::instance);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
    }

    // The first active object of that name (or path "A/B") in the loaded scenes.
    static GameObject* Find(const std::string& nameOrPath) {
        auto slash = nameOrPath.find('/');
        std::string first = nameOrPath.substr(0, slash);
        for (auto& s : platform::Engine::Get().scenes.loadedScenes())
            for (auto* root : s->GetRootGameObjects()) {
                GameObject* g = root->name == first && root->activeSelf() ? root : FindActive(root, first);
                if (!g) continue;
                if (slash == std::string::npos) return g;
                if (GameObject* child = g->Find(nameOrPath.substr(slash + 1)); child && child->activeInHierarchy()) return child;
            }
        return nullptr;
    }

    // A click as the event system sees it: press this frame, release the next, at the object's centre.
    void Click(const std::string& nameOrPath) {
        GameObject* g = Find(nameOrPath);
        ASSERT_TRUE(g) << nameOrPath << " is not on screen";
        auto rect = platform::ui::ScreenRectOf(g);
        ASSERT_TRUE(rect) << nameOrPath << " has no place on screen";
        platform::Input::SimulatePointerMove(rect->Center());
        platform::Input::SimulatePointerDown(rect->Center());
        Frame();
        platform::Input::SimulatePointerUp(rect->Center());
        Frame();
    }

    // The text of the label on that object (or the first one below it).
    static std::string TextOf(const std::string& nameOrPath) {
        GameObject* g = Find(nameOrPath);
        auto* label = g ? g->GetComponentInChildren<platform::ui::Label>() : nullptr;
        return label ? label->text : "<none>";
    }

    // A square icon of one colour for an item id, in the test's own assets.
    void WriteIcon(const std::string& itemId, platform::Color c, int side = 64) {
        platform::Image img;
        img.width = img.height = side;
        img.rgba.resize(static_cast<size_t>(side) * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) img.Set(x, y, c);
        auto file = dir_ / "assets" / "ItemIcons" / (itemId + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(platform::SavePng(img, file.string()));
        platform::AssetStore::Get().ClearCache();
    }

    // A new custom weapon stored in the record (live and serialized), as the editor would leave it.
    std::shared_ptr<CustomWeapon> Stored(const std::string& name) {
        auto cw = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
        cw->Name = cw->craftItem->fullName = cw->craftItem->shortName = name;
        record->SaveCustomWeapon(cw, true);
        return cw;
    }

    static std::shared_ptr<CustomWeapon> Editing() { return ItemCreatorManager::currentCustomWeapon; }

    platform::Engine engine;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<progress::PlayerData> record;
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> savedRoots_;

private:
    static GameObject* FindActive(GameObject* g, const std::string& name) {
        if (!g->activeSelf() || g->destroyRequested()) return nullptr;
        if (g->name == name) return g;
        for (auto* c : g->children())
            if (auto* f = FindActive(c, name)) return f;
        return nullptr;
    }
};

}  // namespace wexo::itemcreator::scene_testing
