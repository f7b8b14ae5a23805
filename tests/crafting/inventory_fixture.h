/*
 * Builds a small craft scene for the crafting tests and removes all trace of it afterwards. SetUp
 * prepares the save folder, asset roots, active record and bubble template; the test then edits
 * the record and calls Build, which creates and wires the objects and runs one frame to start
 * them. Record changes meant for the starting inventory must therefore come before Build. Tests
 * then find bubbles by id and act through the manager, inventory, board and equip pointers.
 * TearDown destroys the objects first, then resets the static hooks and the asset store that all
 * tests in a process share.
 */
#pragma once
// A craft scene reduced to its working parts (no drawing): the catalogue of the shipped assets, the six
// element and two permanent bubbles, the bubble template, the board's two sides and the three equip slots,
// over an active record whose save file goes to a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "crafting/craft_board.h"
#include "crafting/craft_drag_object.h"
#include "crafting/craft_drop_manager.h"
#include "crafting/craft_manager.h"
#include "crafting/equip_area.h"
#include "crafting/game_configs.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_drag_drop.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace wexo::crafting::testing {

namespace fs = std::filesystem;
using platform::GameObject;

class CraftSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // Tests run side by side in separate processes: the folder names the test and the process.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, as in Kinds/UnitStateTest, which would
        // otherwise turn into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("wexo_craft_" + name + "_" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an aborted run could carry the same name; a
        // stale save in it would break the tests that expect none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::SetPersistentDataPath(dir);
        // Kept so that TearDown can put the roots back. The cache is cleared at both switches, so
        // nothing loaded under one set of roots is served under the other.
        savedRoots = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "assets"});
        platform::AssetStore::Get().ClearCache();
        record = std::make_unique<progress::PlayerData>();
        // The active record is a plain pointer into the fixture's own object. TearDown clears it
        // before the fixture, and the record with it, goes away.
        progress::PlayerData::SetActiveRecord(record.get());
        engine.scenes.LoadPersistentScene("CraftTest", [](platform::Scene&) {});
        // The inventory makes its regular bubbles from this template, so the object returned must
        // carry the same parts as the fixed element and permanent bubbles. MakeBubble serves both.
        engine.templates.Register(InventoryManager::kItemBubbleTemplate, [](GameObject* parent) {
            auto* go = GameObject::Create("ItemBubble", parent);
            MakeBubble(go);
            return go;
        });
    }

    // Objects go first, while the record and hooks they may use still exist. The callbacks are
    // static and hold lambdas that capture locals of the finished test, so any left behind would
    // be called with dangling references by the next one.
    void TearDown() override {
        engine.DestroyAll();
        progress::PlayerData::ClearActiveDataSource();
        CraftManager::onAddToCraftBoard.Clear();
        CraftManager::onCombined.Clear();
        CraftManager::onEquipItem.Clear();
        CraftDropManager::hitNamesSource = nullptr;
        CraftDropManager::openCompendiumLookup = nullptr;
        EquipArea::onStartWithoutThreeItems = nullptr;
        platform::AssetStore::Get().SetRoots(savedRoots);
        platform::AssetStore::Get().ClearCache();
        fs::remove_all(dir);
    }

    // Adds the parts to an existing object and links the manager and its drag script to each
    // other. No item is set here, so the bubble has no id until the inventory or a test gives it
    // one.
    static InventoryItemManager* MakeBubble(GameObject* go) {
        auto* im = go->AddComponent<InventoryItemManager>();
        auto* drag = go->AddComponent<InventoryDragDrop>();
        drag->itemManager = im;
        im->itemDragDropScript = drag;
        im->itemImage = GameObject::Create("Icon", go)->AddComponent<platform::ui::Image>();
        im->itemText = GameObject::Create("Name", go)->AddComponent<platform::ui::Label>();
        im->greyOutImage = GameObject::Create("GreyOut", go)->AddComponent<platform::ui::Image>();
        auto* amountBox = GameObject::Create("AmountBox", go);
        // The box starts hidden and is shown for elements; regular and permanent bubbles have no
        // amount to display.
        amountBox->SetActive(false);
        im->eleAmountText = GameObject::Create("Amount", amountBox)->AddComponent<platform::ui::Label>();
        return im;
    }

    // Makes a slot with its picture as a child, so a drag can move the picture while the slot
    // stays put. The slot and image are written straight into the caller's fields through the out
    // pointers. The location given is the picture's own area, which decides on release whether it
    // leaves the slot.
    CraftDragObject* MakeSlot(const std::string& name, GameObject* parent, CraftDropManager::DropLocation where,
                              InventoryChildItem** slotOut, platform::ui::Image** imageOut) {
        auto* go = GameObject::Create(name, parent);
        *slotOut = go->AddComponent<InventoryChildItem>();
        auto* picture = GameObject::Create(name + "Picture", go);
        *imageOut = picture->AddComponent<platform::ui::Image>();
        auto* drag = picture->AddComponent<CraftDragObject>();
        drag->inventoryItem = *slotOut;
        drag->itemSlotLocation = where;
        return drag;
    }

    // Builds the scene and runs its first frame (the catalogue loads, the inventory is built).
    void Build() {
        {
            // The scope closes before Frame below, so no object meets its first frame with fields
            // still unset.
            platform::Engine::BuildScope build;
            auto* root = GameObject::Create("CraftRoot");
            cm = GameObject::Create("CraftManager", root)->AddComponent<CraftManager>();
            auto* boardGo = GameObject::Create("CraftBoard", root);
            board = boardGo->AddComponent<CraftBoard>();
            board->dragDropLeft = MakeSlot("CraftAreaLeft", boardGo, CraftDropManager::DropLocation::CraftBoard,
                                           &board->itemLeft, &board->imageLeft);
            board->dragDropRight = MakeSlot("CraftAreaRight", boardGo, CraftDropManager::DropLocation::CraftBoard,
                                            &board->itemRight, &board->imageRight);
            board->imageResult = GameObject::Create("ImageResult", boardGo)->AddComponent<platform::ui::Image>();
            board->craftYourWeaponText = GameObject::Create("CraftYourWeaponText", boardGo);
            auto* equipGo = GameObject::Create("EquipBoard", root);
            equip = equipGo->AddComponent<EquipArea>();
            for (int i = 0; i < EquipArea::kSlots; ++i) {
                platform::ui::Image* image = nullptr;
                // The slot's number is part of its name because drops are routed by name:
                // EquipItemSlot_1 is index 1.
                equip->craftDragObjects[i] = MakeSlot("EquipItemSlot_" + std::to_string(i), equipGo,
                                                      CraftDropManager::DropLocation::EquipArea,
                                                      &equip->currentWeaponItems[i], &image);
                equip->equipItemImages[i] = image;
                // The label hangs under the picture, so it moves and hides with it.
                equip->equipItemNames[i] = GameObject::Create("Name", image->gameObject())->AddComponent<platform::ui::Label>();
            }
            auto* invGo = GameObject::Create("Inventory", root);
            inv = invGo->AddComponent<InventoryManager>();
            inv->inventoryGrid = GameObject::Create("InventoryGrid", invGo);
            inv->dragWindow = GameObject::Create("DragWindow", root);
            // One bubble per configured id, in the configured order. The id goes into the object's
            // name alone; looking a bubble up by item id works once the first frame has run.
            for (auto id : GameConfigs::ElementIds)
                inv->eleItemManagers.push_back(MakeBubble(GameObject::Create("EleBubble" + std::string(id), invGo)));
            for (auto id : GameConfigs::PermaItemIds)
                inv->permaItemManagers.push_back(MakeBubble(GameObject::Create("PermaBubble" + std::string(id), invGo)));
        }
        Frame();
    }

    void Frame() { engine.Tick(1.0f / 60); }

    InventoryItemManager* Ele(const std::string& id) const { return inv->FindElementBubble(id); }
    InventoryItemManager* Perma(const std::string& id) const { return inv->FindPermaBubble(id); }
    // The first regular bubble of an item that is not in use.
    InventoryItemManager* Bubble(const std::string& id) const {
        // The entries are handles that turn empty when their bubble is destroyed, hence the check
        // before use. Two Plasma bubbles with the first one equipped give the second; with both in
        // use the result is null.
        for (auto& r : inv->itemManagers)
            if (r && r->itemId() == id && !r->IsInUse()) return r.get();
        return nullptr;
    }
    // Counts bubbles in use as well, unlike Bubble.
    int BubbleCount(const std::string& id) const {
        int n = 0;
        for (auto& r : inv->itemManagers)
            if (r && r->itemId() == id) ++n;
        return n;
    }
    static bool GreyedOut(const InventoryItemManager* im) { return im->greyOutImage->gameObject()->activeSelf(); }
    static std::string AmountText(const InventoryItemManager* im) { return im->eleAmountText->text; }

    // The record as the save file holds it now.
    std::unique_ptr<progress::PlayerData> LoadSaved() {
        std::unique_ptr<progress::PlayerData> loaded;
        if (!progress::SaveSystem::LoadPlayer(loaded)) return nullptr;
        // Makes the fixture's record the active one again, so the scene never works on the loaded
        // copy, which dies with the caller's pointer.
        progress::PlayerData::SetActiveRecord(record.get());
        return loaded;
    }
    bool SaveExists() const { return fs::exists(progress::SaveSystem::SavePath()); }

    // Members are destroyed in reverse order, so the record goes before the engine. That is fine
    // because TearDown has already emptied the scene.
    platform::Engine engine;
    fs::path dir;
    std::vector<fs::path> savedRoots;
    std::unique_ptr<progress::PlayerData> record;
    // Not owned: the objects belong to the engine. These are null until Build, dangle after
    // DestroyAll, and are set anew by a further Build.
    CraftManager* cm = nullptr;
    InventoryManager* inv = nullptr;
    CraftBoard* board = nullptr;
    EquipArea* equip = nullptr;
};

}  // namespace wexo::crafting::testing
