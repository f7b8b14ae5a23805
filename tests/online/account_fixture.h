#pragma once
// The real main menu with its account interface, booted over test services: the doubles by default, or
// whatever a test installs before booting. Each frame delivers the services' completions first, as the
// game's frame loop does.
#include <memory>
#include <string>

#include "online/account_manager.h"
#include "platform/services/cloud_doubles.h"
#include "platform/services/cloud_services.h"
#include "platform/ui/label.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/toggle.h"
#include "tests/shell/main_menu_test_support.h"

namespace wexo::onlinetest {

class AccountScreen : public menutest::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        auto accounts = std::make_unique<platform::FakeAccountService>();
        auto storage = std::make_unique<platform::FakeStorageService>(*accounts);
        fakeAccounts = accounts.get();
        fakeStorage = storage.get();
        platform::InstallCloudServices(std::move(accounts), std::move(storage));
    }
    void TearDown() override {
        BootedGame::TearDown();
        platform::UninstallCloudServices();
    }

    // Boots a player whose save was not found: a new player.
    void BootNewPlayer() {
        shell::SceneController::loadPlayer = [](std::unique_ptr<progress::PlayerData>&) { return false; };
        engine->scenes.LoadPersistentScene("Persistent", [](platform::Scene&) {
            auto* fader = platform::GameObject::Create("Fader")->AddComponent<platform::ui::CanvasGroup>();
            auto* c = platform::GameObject::Create("SceneController")->AddComponent<shell::SceneController>();
            c->startingSceneName = "MainMenu";
            c->faderCanvasGroup = fader;
            c->fadeDuration = 0.1f;
        });
        ASSERT_TRUE(RunUntilScene("MainMenu"));
    }

    void Frames(int n = 4) {
        for (int i = 0; i < n; ++i) {
            platform::DeliverCloudCompletions();
            Tick();
        }
    }

    online::AccountManager& account() { return *online::AccountManager::instance; }
    bool Shown(const std::string& name) {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    std::string Message() { return Shown("GenericMessageWindow") ? account().genericMessageText->text : ""; }
    void Fill(platform::Ref<platform::ui::TextEntry>& entry, const std::string& text) { entry->SetText(text); }
    void SignUpForm(const std::string& email, const std::string& password, const std::string& confirm, bool agree) {
        Fill(account().r_email, email);
        Fill(account().r_password, password);
        Fill(account().r_passwordConfirm, confirm);
        account().policyAgreementToggle->SetIsOn(agree);
    }
    // Signs `email` in on the double without going through the screen.
    void SignedIn(const std::string& email = "ada@example.com") {
        if (!fakeAccounts->accounts.count(email)) fakeAccounts->AddAccount(email, "secret1");
        fakeAccounts->signedIn = platform::CloudUser{fakeAccounts->accounts[email].userId, email};
    }
    std::string PathOf(const std::string& email) {
        return online::AccountManager::StoragePath(fakeAccounts->accounts[email].userId);
    }

    platform::FakeAccountService* fakeAccounts = nullptr;
    platform::FakeStorageService* fakeStorage = nullptr;
};

}  // namespace wexo::onlinetest
