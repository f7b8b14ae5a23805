#pragma once
// The optional account and its cloud copy of the save, in the main menu: the account window (sign-up,
// sign-in, sign-out, password reset, account deletion), the loading screen while a request runs, the
// message window, the sign-up invitation for new players and the offer to replace local progress with a
// newer cloud copy. Uploads happen when the main menu is re-entered, after sign-up and after a store
// purchase; downloads at the first main-menu visit after launch and after sign-in.
//
// The services answer on later frames; every flow resumes in their completions, on the main thread, and a
// failure always ends in a message (or a log line for the silent ones) with the loading screen hidden.
#include <functional>
#include <memory>
#include <string>

#include "online/account_setup.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/cloud_services.h"
#include "progress/player_data.h"

namespace wexo::platform::ui {
class Button;
class Label;
class TextEntry;
class Toggle;
}  // namespace wexo::platform::ui

namespace wexo::online {

class AccountManager : public platform::Behaviour, public AccountSetup {
public:
    static AccountManager* instance;

    template <class T>
    using Ref = platform::Ref<T>;
    using GameObject = platform::GameObject;

    Ref<platform::ui::TextEntry> r_email, r_password, r_passwordConfirm;
    Ref<platform::ui::Toggle> policyAgreementToggle;
    Ref<platform::ui::TextEntry> l_email, l_password;
    Ref<platform::ui::Label> loggedInUsername;
    Ref<platform::ui::TextEntry> fp_email;
    Ref<platform::ui::Toggle> deleteAccountToggle;
    Ref<GameObject> loadingScreen;
    Ref<GameObject> windowAskLoadNewData;
    Ref<platform::ui::Label> windowAskLoadNewDataText;
    Ref<platform::ui::Toggle> windowAskLoadNewDataToggle;
    Ref<GameObject> windowAskSignUp;
    Ref<GameObject> genericMessageWindow;
    Ref<platform::ui::Label> genericMessageText;
    Ref<platform::ui::Button> buttonLogin, buttonLogout, buttonRegister, buttonDeleteAccount;
    std::unique_ptr<progress::PlayerData> recentlyRetrievedPlayerData;

    // The account window, its two halves that follow the sign-in (the sign-in form, what a signed-in
    // player can do), and the notice of a build without online accounts.
    Ref<GameObject> accountWindow, signInPanel, signedInPanel, notSetUpNotice;

    // The most a cloud copy may hold, in both directions. A save is a few kilobytes; custom items with
    // their pictures stay far below this.
    static constexpr size_t kMaxCloudSaveBytes = size_t{8} << 20;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FirstTimeRunningSetup() override;
    void MainMenuReloadSetup() override;
    void UpdateLoginState();
    void Login();
    void Logout();
    void RegisterUser();
    void SendPasswordResetEmail();
    void DeleteCurrentAccount();
    void PushDataToServer(bool showMessage) override;
    void PullDataFromServer(bool showMessage);
    void CheckForRetrievingServerData(bool onlyIfNewer);
    void OverwriteDataWithRecentlyRetrieved();
    void OverwritePlayerData(std::unique_ptr<progress::PlayerData> newPlayerData);
    void DisplayMessageWindow(const std::string& text);
    static std::string GetError(const platform::CloudError& error);

    // Controls of the windows.
    void OpenAccountWindow();
    // The password-reset window, with the address of the sign-in form already filled in.
    void OpenPasswordReset(GameObject* window);
    void OpenWindow(GameObject* window);
    void CloseWindow(GameObject* window);

    // The text of the availability-check failure, with the support address of the settings.
    std::string supportAddress;
    // Requests running now (the loading screen shows while this is above zero).
    int runningRequests() const { return running_; }
    // "userdata/" + user id + "/playerdata.ugu".
    static std::string StoragePath(const std::string& userId);

private:
    void ShowLoading();
    void HideLoading();
    bool SignedIn() const;
    void Report(const std::string& text, bool showMessage);
    static std::string Failure(const char* errorWords, const char* canceledWords, const platform::CloudError& error);
    // Downloads the signed-in user's copy and decodes it; `done` gets the record or the error.
    void FetchServerRecord(std::function<void(std::unique_ptr<progress::PlayerData>, const platform::CloudError*)> done);

    int running_ = 0;
};

}  // namespace wexo::online
