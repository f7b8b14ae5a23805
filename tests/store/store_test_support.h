#pragma once
// The store window built by its real builder on a small fixture of store items (tests/fixtures/store), with
// an active record, a temporary data folder for the save file and an account service that counts uploads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

#include "online/account_setup.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/files.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "store/equipment_button_manager.h"
#include "store/store_manager.h"
#include "store/store_screen.h"

namespace wexo::storetest {

struct CountingAccount : online::AccountSetup {
    int uploads = 0;
    void PushDataToServer(bool showMessage) override {
        ++uploads;
        EXPECT_FALSE(showMessage) << "the store uploads silently";
    }
};

class StoreScreen : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        platform::SetLogQuiet(true);
        dataDir_ = fs::temp_directory_path() / ("wexo-store-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        previousData_ = platform::PersistentDataPath();
        platform::SetPersistentDataPath(dataDir_);
        platform::AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "tests/fixtures/store"});
        platform::AssetStore::Get().ClearCache();
        engine_ = std::make_unique<platform::Engine>();
        online::AccountSetup::Install(&account);
        record.starsEarned = 10;
    }
    void TearDown() override {
        engine_->DestroyAll();
        engine_.reset();
        online::AccountSetup::Install(nullptr);
        progress::PlayerData::ClearActiveDataSource();
        platform::AssetStore::Get().ClearCache();
        platform::SetPersistentDataPath(previousData_);
        std::filesystem::remove_all(dataDir_);
    }

    // Builds the window (hidden, as in the main menu) and runs the store's start. Without `withRecord` the
    // store runs as in a scene started on its own.
    void Open(bool withRecord = true) {
        if (withRecord) progress::PlayerData::SetActiveRecord(&record);
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        window = store::BuildStoreWindow(canvas);
        Tick();
        ASSERT_NE(store(), nullptr);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Tick(1.0f / 60.0f);
    }
    store::StoreManager* store() const { return store::StoreManager::instance; }

    // The shelf button showing the item `id`, or null.
    store::EquipmentButtonManager* ButtonOf(const std::string& id) const {
        for (const auto* shelf : {&store()->equipmentButtons, &store()->freeSkinButtons, &store()->paidSkinButtons})
            for (auto* b : *shelf)
                if (b->gameObject()->activeSelf() && b->s && b->s->uniqueId == id) return b;
        return nullptr;
    }
    std::shared_ptr<store::StoreItem> Item(const std::string& id) const {
        for (const auto* shelf : {&store()->equipmentToSell, &store()->freeSkinsToSell, &store()->paidSkinsToSell})
            for (const auto& item : *shelf)
                if (item->uniqueId == id) return item;
        return nullptr;
    }
    void Show(const std::string& id) {
        auto item = Item(id);
        ASSERT_TRUE(item) << id << " is on no shelf";
        store()->DisplayInStoreWindow(item);
    }
    std::string ButtonText() const { return store()->itemButtonText->text; }
    bool Shown(const platform::Ref<platform::GameObject>& go) const { return go && go->activeSelf(); }
    // The record as the save file holds it now.
    std::optional<progress::PlayerData> Saved() const {
        auto bytes = platform::ReadFileBytes(progress::SaveSystem::SavePath());
        if (!bytes) return std::nullopt;
        auto decoded = progress::DeserializePlayerData(*bytes);
        if (!decoded) return std::nullopt;
        return std::move(*decoded);
    }

    progress::PlayerData record;
    CountingAccount account;
    platform::GameObject* window = nullptr;

private:
    std::unique_ptr<platform::Engine> engine_;
    std::filesystem::path dataDir_, previousData_;
};

}  // namespace wexo::storetest
