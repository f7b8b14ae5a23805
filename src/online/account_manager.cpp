/*
 * Carries out the account actions of the menu and copies the save to and from the cloud. An action
 * typically shows the loading screen, starts a request on an installed service and ends in a
 * callback that reports the result, refreshes the panels and hides the screen. Uploads serialize
 * the scene controller's active record. Downloads pass through FetchServerRecord, then either
 * replace that record or wait in recentlyRetrievedPlayerData for the user's consent. UI pointers
 * may be null, and the small helpers below skip them.
 */
#include "online/account_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "online/cloud_setup.h"
#include "platform/core/singleton.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/toggle.h"
#include "progress/player_data.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"
#include "shell/scene_controller.h"

namespace wexo::online {

using namespace wexo::platform;
using progress::PlayerData;
using progress::SaveSystem;
using shell::SceneController;

AccountManager* AccountManager::instance = nullptr;

namespace {

// Looked up on use rather than stored. Null means no service is installed, which the actions test
// before they start a request.
AccountService* Accounts() { return InstalledAccountService(); }
StorageService* Storage() { return InstalledStorageService(); }

// A missing field reads as empty, so RegisterUser treats it like one the user left blank.
std::string TextOf(const Ref<ui::TextEntry>& entry) { return entry ? entry->text() : std::string(); }
void Clear(const Ref<ui::TextEntry>& entry) {
    if (entry) entry->SetTextWithoutNotify("");
}
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T>
void SetObjectShown(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The pointer is good until the controller's record is replaced, as OverwritePlayerData does, so
// callbacks fetch it afresh instead of holding it across a request.
PlayerData* ActiveRecord() { return SceneController::instance ? SceneController::instance->playerData.get() : nullptr; }

// The short date of the offer, in the device's own time zone.
std::string LocalShortDate(const DateTime& utc) {
    DateTime local{utc.ticks + LocalUtcOffsetSeconds() * TimeSpan::kTicksPerSecond, DateTimeKind::Local};
    // A negative offset can push a very early date below zero: 0 ticks at -3600 seconds would
    // become minus one hour. Such dates are held at 0.
    if (local.ticks < 0) local.ticks = 0;
    return SaveSystem::ShortDate(local);
}

// A device name from a downloaded record is shown as text, and not at any length.
std::string ShownDeviceName(const std::string& modelName) {
    constexpr size_t kLongest = 60;
    if (modelName.size() <= kLongest) return modelName;
    // Length is counted in bytes, and the cut steps back over UTF-8 continuation bytes so that no
    // character is split. If a two-byte character occupies bytes 59 and 60, byte 60 is a
    // continuation, the cut moves to 59 and the whole character is dropped.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(modelName[cut]) & 0xC0) == 0x80) --cut;
    return modelName.substr(0, cut) + "...";
}

}  // namespace

void AccountManager::Awake() {
    // A second manager stops here and leaves the installed setup of the first alone.
    if (!ClaimSingleton(instance, this)) return;
    // The services have to be in place before Start asks for them and before others can reach this
    // manager through AccountSetup.
    EnsureCloudServices();
    supportAddress = LoadCloudSettings().supportAddress;
    AccountSetup::Install(this);
}

void AccountManager::OnDestroy() {
    // Tested before the singleton is released, while `instance` still tells whether this is the
    // active manager; a duplicate being destroyed must not remove the active one's setup.
    if (instance == this) AccountSetup::Install(nullptr);
    ReleaseSingleton(instance, this);
}

void AccountManager::Start() {
    if (instance != this) return;
    AccountService* accounts = Accounts();
    bool configured = accounts && accounts->IsConfigured();
    SetShown(notSetUpNotice, !configured);
    UpdateLoginState();
    if (SceneController* controller = SceneController::instance; controller && controller->newPlayerData) {
        // Cleared even when no invitation follows, so one new record leads to at most one
        // invitation.
        controller->newPlayerData = false;
        // Inviting to an account that cannot exist in this build would only confuse.
        if (configured) SetShown(windowAskSignUp, true);
    }
}

bool AccountManager::SignedIn() const { return Accounts() && Accounts()->CurrentUser().has_value(); }

// Upload and download both build their path here, so they meet at the same object: user id "abc"
// gives "userdata/abc/playerdata.ugu". A change would leave copies stored under the former path
// unfound.
std::string AccountManager::StoragePath(const std::string& userId) { return "userdata/" + userId + "/playerdata.ugu"; }

std::string AccountManager::GetError(const CloudError& error) { return CloudErrorText(error); }

// A cancellation shows the service's own message, while other errors go through CloudErrorText for
// their wording.
std::string AccountManager::Failure(const char* errorWords, const char* canceledWords, const CloudError& error) {
    return error.canceled ? canceledWords + error.message : errorWords + GetError(error);
}

// Requests the user started report in the window; those running in the background pass false and
// leave just a log line.
void AccountManager::Report(const std::string& text, bool showMessage) {
    if (showMessage)
        DisplayMessageWindow(text);
    else
        LogInfo(text);
}

// Must be matched by one HideLoading on each path out of the request, early returns and errors
// included, or the screen stays up and blocks the menu.
void AccountManager::ShowLoading() {
    ++running_;
    SetShown(loadingScreen, true);
}

void AccountManager::HideLoading() {
    // Requests may overlap: the screen stays while any of them runs.
    running_ = std::max(0, running_ - 1);
    if (running_ == 0) SetShown(loadingScreen, false);
}

void AccountManager::DisplayMessageWindow(const std::string& text) {
    if (genericMessageText) genericMessageText->SetText(text);
    SetShown(genericMessageWindow, true);
}

void AccountManager::OpenAccountWindow() {
    // Refreshed before showing, so the window opens with the panel for the current login state.
    UpdateLoginState();
    SetShown(accountWindow, true);
}

void AccountManager::OpenPasswordReset(GameObject* window) {
    // An address already typed into the reset field is kept; otherwise the one from the sign-in
    // form is carried over.
    if (fp_email && fp_email->text().empty()) fp_email->SetTextWithoutNotify(TextOf(l_email));
    OpenWindow(window);
}

void AccountManager::OpenWindow(GameObject* window) {
    if (window) window->SetActive(true);
}

void AccountManager::CloseWindow(GameObject* window) {
    if (window) window->SetActive(false);
}

// Sets the panels and buttons from the service's current user alone, so it can be called at any
// time and repeatedly. Call it after anything that may sign a user in or out.
void AccountManager::UpdateLoginState() {
    auto user = Accounts() ? Accounts()->CurrentUser() : std::nullopt;
    bool in = user.has_value();
    SetObjectShown(buttonLogin, !in);
    SetObjectShown(buttonLogout, in);
    SetObjectShown(buttonDeleteAccount, in);
    if (buttonRegister) buttonRegister->SetInteractable(!in);
    if (loggedInUsername) loggedInUsername->SetText(in ? user->email : "");
    SetObjectShown(loggedInUsername, in);
    SetShown(signInPanel, !in);
    SetShown(signedInPanel, in);
}

void AccountManager::FirstTimeRunningSetup() {
    AccountService* accounts = Accounts();
    if (!accounts) return;
    accounts->SetLogLevel(LogLevel::Warning);
    LogInfo("Running checkandfixdependencies");
    ShowLoading();
    // The answer may arrive after the menu and this manager are gone. Callbacks therefore hold a
    // Ref and stop when get() returns null, where a captured `this` would dangle.
    Ref<AccountManager> self(this);
    accounts->CheckAvailability([self](const std::optional<CloudError>& error) {
        AccountManager* m = self.get();
        if (!m) return;
        if (!error) {
            LogInfo("CheckAndFixDependencies success!");
        } else {
            std::string contact = m->supportAddress.empty() ? "" : " at " + m->supportAddress;
            m->DisplayMessageWindow("Fix dependencies error: " + GetError(*error) +
                                    ". If the problem persists, please contact our support" + contact + ".");
        }
        m->HideLoading();
        m->UpdateLoginState();
        // Runs after a failed check as well, and returns at once when nobody is signed in. Passing
        // true keeps a cloud save that is no newer than the local one from being offered at start.
        m->CheckForRetrievingServerData(true);
    });
}

void AccountManager::MainMenuReloadSetup() {
    UpdateLoginState();
    // The result goes to the log, so returning to the menu does not open a message.
    PushDataToServer(false);
}

void AccountManager::Login() {
    AccountService* accounts = Accounts();
    if (!accounts) return;
    ShowLoading();
    Ref<AccountManager> self(this);
    accounts->SignIn(TextOf(l_email), TextOf(l_password), [self](const std::optional<CloudError>& error) {
        AccountManager* m = self.get();
        if (!m) return;
        if (!error) {
            // The password is cleared on success only; after an error both fields keep their text
            // for another try.
            Clear(m->l_password);
            m->UpdateLoginState();
            m->DisplayMessageWindow("Login success!");
            // This raises the loading count before the HideLoading below lowers it, 1 to 2 and
            // back to 1, so the screen stays up while the download is still running.
            m->CheckForRetrievingServerData(false);
        } else {
            m->DisplayMessageWindow(Failure("Login error: ", "Login canceled: ", *error));
        }
        m->HideLoading();
    });
}

void AccountManager::Logout() {
    AccountService* accounts = Accounts();
    if (!accounts || !accounts->CurrentUser()) {
        DisplayMessageWindow("Failed to log out: not currently logged in!");
        return;
    }
    accounts->SignOut();
    DisplayMessageWindow("Successfully logged out!");
    UpdateLoginState();
}

void AccountManager::RegisterUser() {
    AccountService* accounts = Accounts();
    if (!accounts) return;
    std::string email = TextOf(r_email), password = TextOf(r_password), confirm = TextOf(r_passwordConfirm);
    // The checks run in order and the first that fails ends the attempt, before the loading screen
    // is shown or a request is sent.
    if (email.empty() || password.empty() || confirm.empty()) {
        DisplayMessageWindow("You've gotta write something in each box...");
        return;
    }
    if (password != confirm) {
        DisplayMessageWindow("Passwords need to be the same!");
        return;
    }
    // A missing toggle counts as no consent.
    if (!policyAgreementToggle || !policyAgreementToggle->isOn()) {
        DisplayMessageWindow("Please read and agree to the privacy policy!");
        return;
    }
    ShowLoading();
    Ref<AccountManager> self(this);
    accounts->CreateUser(email, password, [self](const std::optional<CloudError>& error) {
        AccountManager* m = self.get();
        if (!m) return;
        if (!error) {
            Clear(m->r_email);
            Clear(m->r_password);
            Clear(m->r_passwordConfirm);
            m->UpdateLoginState();
            m->DisplayMessageWindow(
                "Sign up complete! You've been logged in, and your data will now occasionally sync to the server.");
            // Unlike Login, this uploads straight away instead of looking for a stored save.
            // Passing false keeps the result from replacing the sign-up message.
            m->PushDataToServer(false);
        } else {
            m->DisplayMessageWindow(Failure("Registration error: ", "Registration canceled: ", *error));
        }
        m->HideLoading();
    });
}

void AccountManager::SendPasswordResetEmail() {
    AccountService* accounts = Accounts();
    if (!accounts) return;
    ShowLoading();
    Ref<AccountManager> self(this);
    accounts->SendPasswordResetEmail(TextOf(fp_email), [self](const std::optional<CloudError>& error) {
        AccountManager* m = self.get();
        if (!m) return;
        m->DisplayMessageWindow(error ? Failure("Email send error: ", "Email send canceled: ", *error) : "Email sent!");
        m->HideLoading();
    });
}

void AccountManager::DeleteCurrentAccount() {
    AccountService* accounts = Accounts();
    // Without the confirming toggle or a signed-in user the press is ignored, with no message.
    if (!deleteAccountToggle || !deleteAccountToggle->isOn() || !accounts || !accounts->CurrentUser()) return;
    ShowLoading();
    Ref<AccountManager> self(this);
    accounts->DeleteCurrentUser([self](const std::optional<CloudError>& error) {
        AccountManager* m = self.get();
        if (!m) return;
        if (!error) {
            // Logout writes its own text to the shared message window, a failure text if the
            // service has already dropped the user. The deletion message has to come afterwards,
            // since the last text set is the one shown.
            m->Logout();
            m->UpdateLoginState();
            m->DisplayMessageWindow("Account successfully deleted!");
            // The next account's deletion must be confirmed afresh.
            if (m->deleteAccountToggle) m->deleteAccountToggle->SetIsOnWithoutNotify(false);
        } else {
            m->UpdateLoginState();
            m->DisplayMessageWindow(Failure("Delete error: ", "Delete canceled: ", *error));
        }
        m->HideLoading();
    });
}

void AccountManager::PushDataToServer(bool showMessage) {
    // Quiet even when showMessage is true: with nobody signed in there is no path to upload to.
    if (!SignedIn() || !Storage()) return;
    PlayerData* record = ActiveRecord();
    if (!record) return;
    ShowLoading();
    // The record is serialized before the request starts, so the upload holds the state of this
    // moment and later progress waits for the next one.
    auto bytes = progress::SerializePlayerData(*record, SaveSystem::format);
    if (!bytes) {
        Report("Data sync failed: the save could not be written (" + bytes.error() + ")", showMessage);
        HideLoading();
        return;
    }
    // The same limit bounds the download in FetchServerRecord, so a larger copy could not be
    // fetched again. Shifting by 20 turns bytes into MiB: 8,388,608 would print as 8.
    if (bytes->size() > kMaxCloudSaveBytes) {
        Report(fmt::format("Data sync failed: the save is larger than the {} MiB a cloud copy may hold",
                           kMaxCloudSaveBytes >> 20),
               showMessage);
        HideLoading();
        return;
    }
    Ref<AccountManager> self(this);
    Storage()->Upload(StoragePath(Accounts()->CurrentUser()->userId), std::move(*bytes),
                      [self, showMessage](const std::optional<CloudError>& error) {
                          std::string text = error ? Failure("Data sync failed: ", "Data sync canceled: ", *error)
                                                   : "Data sync'd to server!";
                          AccountManager* m = self.get();
                          if (!m) return LogInfo(text);  // the main menu is gone; the log still tells
                          m->Report(text, showMessage);
                          m->HideLoading();
                      });
}

// Callers must have checked SignedIn and Storage, because both are used here without a test.
// `done` receives either a record and a null error, or a null record and an error; it is not
// called at all once the manager is gone.
void AccountManager::FetchServerRecord(std::function<void(std::unique_ptr<PlayerData>, const CloudError*)> done) {
    Ref<AccountManager> self(this);
    Storage()->Download(StoragePath(Accounts()->CurrentUser()->userId), kMaxCloudSaveBytes,
                        [self, done = std::move(done)](const std::optional<CloudError>& error, std::vector<uint8_t> bytes) {
                            // The callers' lambdas capture a plain `this` and rely on this check.
                            if (!self.get()) return;
                            if (error) return done(nullptr, &*error);
                            // Downloaded bytes are outside input: the save reader checks them, and a record
                            // that does not decode changes nothing.
                            auto decoded = progress::DeserializePlayerData(bytes);
                            if (!decoded) {
                                LogWarning("The cloud copy of the save could not be read: " + decoded.error());
                                CloudError e;
                                e.message = "the stored save could not be read (" + decoded.error() + ")";
                                e.cause = "the cloud copy is damaged or is not a save of this game";
                                // `e` is local, so the error pointer is good just for the duration
                                // of the call; `done` must copy whatever it wants to keep.
                                return done(nullptr, &e);
                            }
                            done(std::make_unique<PlayerData>(std::move(*decoded)), nullptr);
                        });
}

void AccountManager::PullDataFromServer(bool showMessage) {
    if (!SignedIn() || !Storage()) return;
    ShowLoading();
    FetchServerRecord([this, showMessage](std::unique_ptr<PlayerData> record, const CloudError* error) {
        if (error) {
            Report(Failure("Data retrieval error: ", "Data retrieval canceled: ", *error), showMessage);
        } else {
            const std::string text = "Data retrival success! Restarting from main menu...";
            DisplayMessageWindow(text);
            OverwritePlayerData(std::move(record));
            Report(text, showMessage);
        }
        HideLoading();
    });
}

// Downloads the cloud save and offers it without changing the active record. The save is kept in
// recentlyRetrievedPlayerData until OverwriteDataWithRecentlyRetrieved takes it.
void AccountManager::CheckForRetrievingServerData(bool onlyIfNewer) {
    if (!SignedIn() || !Storage()) return;
    ShowLoading();
    FetchServerRecord([this, onlyIfNewer](std::unique_ptr<PlayerData> record, const CloudError* error) {
        if (error) {
            DisplayMessageWindow(Failure("Server data check failed: ", "Server data check canceled: ", *error));
            HideLoading();
            return;
        }
        LogInfo("Printing checkPlayerData in CheckFor....");
        SaveSystem::PrintPlayerDataToDebugLog(*record);
        PlayerData* local = ActiveRecord();
        // Equal times count as not newer, so the copy just uploaded from this device is not
        // offered back. With no local record the offer is made regardless of date.
        if (onlyIfNewer && local && record->dateSaved.ticks <= local->dateSaved.ticks) {
            HideLoading();
            return;
        }
        // Consent given for an earlier offer must not carry over to this save.
        if (windowAskLoadNewDataToggle) windowAskLoadNewDataToggle->SetIsOnWithoutNotify(false);
        std::string question = fmt::format("Save data found from {} on device {}. Overwrite data on current device?",
                                           LocalShortDate(record->dateSaved), ShownDeviceName(record->modelName));
        // The question above reads the record, so it has to be built before the move empties the
        // pointer.
        recentlyRetrievedPlayerData = std::move(record);
        if (windowAskLoadNewDataText) windowAskLoadNewDataText->SetText(question);
        SetShown(windowAskLoadNewData, true);
        HideLoading();
    });
}

void AccountManager::OverwriteDataWithRecentlyRetrieved() {
    if (!windowAskLoadNewDataToggle || !windowAskLoadNewDataToggle->isOn() || !recentlyRetrievedPlayerData) return;
    DisplayMessageWindow("Okay! Restarting from main menu...");
    // The move empties the member, so a second press is stopped by the check above. The record is
    // replaced before the fade begins, and the menu then loads with the new one.
    OverwritePlayerData(std::move(recentlyRetrievedPlayerData));
    SetShown(windowAskLoadNewData, false);
    if (SceneController::instance) SceneController::instance->FadeAndLoadScene("MainMenu");
}

void AccountManager::OverwritePlayerData(std::unique_ptr<PlayerData> record) {
    SceneController* controller = SceneController::instance;
    if (!record || !controller) {
        LogWarning("No active record to replace with the cloud copy");
        return;
    }
    // Completed exactly as a record read from the save file at boot.
    PlayerData::UpdateData(*record);
    // The controller gives up its former record here; raw pointers obtained from ActiveRecord
    // earlier must not be used after this line.
    controller->playerData = std::move(record);
    PlayerData& active = *controller->playerData;
    if (SaveSystem::loadSerializedCustomWeaponData) SaveSystem::loadSerializedCustomWeaponData(active);
    // Validation follows the custom weapon hook, so it sees the record with that data loaded, and
    // the save comes last so that the file holds the finished state.
    active.ValidateData();
    SaveSystem::SavePlayerData(active);
}

}  // namespace wexo::online
