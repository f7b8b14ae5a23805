#pragma once
// The compendium as the craft scene has it, without the rest of the scene: the shipped catalogue, the
// lists and the page built by their real builders on a headless 1920x1080 canvas, over an active record
// (or none, for a scene run on its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_manager.h"
#include "compendium/compendium_panels.h"
#include "crafting/craft_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_factory.h"
#include "progress/player_data.h"

namespace wexo::compendium::testing {

using platform::GameObject;
using progress::PlayerData;

class CompendiumFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::Input::Reset();
        platform::ui::EventSystem::Get().Reset();
        savedRoots = platform::AssetStore::Get().roots();
        UseCatalogue("compendium");
        renderer = platform::Renderer::CreateHeadless(1920, 1080);
        ASSERT_TRUE(renderer);
        engine.pollInput = [] { platform::Input::BeginFrame(); };
        engine.render = [this] { platform::RenderSystem::Get().DrawFrame(*renderer); };
        record = std::make_unique<PlayerData>();
        PlayerData::SetActiveRecord(record.get());
        engine.scenes.LoadPersistentScene("CompendiumTest", [](platform::Scene&) {});
        RegisterCompendiumTemplates();
    }

    void TearDown() override {
        engine.DestroyAll();
        platform::TextRenderer::ClearCache();
        renderer.reset();
        platform::Input::Reset();
        PlayerData::ClearActiveDataSource();
        crafting::CraftManager::onCompendiumLookup.Clear();
        CompendiumListManager::getCompendiumListResult.Clear();
        platform::AssetStore::Get().SetRoots(savedRoots);
        platform::AssetStore::Get().ClearCache();
    }

    // The built assets (icons) under a catalogue of tests/fixtures/catalogues, or "" for the shipped one.
    static void UseCatalogue(const std::string& fixture) {
        std::vector<std::filesystem::path> roots{std::filesystem::path(WEXO_BUILD_DIR) / "assets"};
        if (!fixture.empty())
            roots.push_back(std::filesystem::path(WEXO_SOURCE_DIR) / "tests" / "fixtures" / "catalogues" / fixture);
        platform::AssetStore::Get().SetRoots(roots);
        platform::AssetStore::Get().ClearCache();
    }

    // Without the scene controller: no active record.
    void WithoutRecord() { PlayerData::ClearActiveDataSource(); }

    void Build(CompendiumListManager::CompendiumListMode mode = CompendiumListManager::CompendiumListMode::CraftScene) {
        {
            platform::Engine::BuildScope build;
            cm = GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();
            canvas = platform::ui::CreateCanvas("CompendiumCanvas");
            lists = BuildCompendiumLists(canvas->gameObject(), mode);
            page = BuildCompendiumPage(canvas->gameObject());
        }
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
    }

    void Discover(const std::string& itemId) { record->AddDiscoveredItem(itemId); }
    void DiscoverCombo(const std::string& a, const std::string& b, const std::string& result) {
        record->AddDiscoveredCombo({a, b, result});
        record->AddDiscoveredItem(result);
    }

    // The labels' texts of the children of a grid, in order (rows by their first label).
    static std::vector<std::string> ChildTexts(GameObject* grid) {
        std::vector<std::string> out;
        for (GameObject* child : grid->children()) {
            if (!child->activeSelf()) continue;
            auto* label = child->GetComponentInChildren<platform::ui::Label>(true);
            out.push_back(label ? label->text : "");
        }
        return out;
    }

    platform::Engine engine;
    std::unique_ptr<platform::Renderer> renderer;
    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<PlayerData> record;
    crafting::CraftManager* cm = nullptr;
    platform::ui::Canvas* canvas = nullptr;
    CompendiumListManager* lists = nullptr;
    CompendiumManager* page = nullptr;
};

}  // namespace wexo::compendium::testing
