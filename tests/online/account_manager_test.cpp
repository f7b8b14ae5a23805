// The account flows of the main menu over the service doubles: every message, what is sent and what is
// not, the loading screen, and what happens to the local progress.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/http_client.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"

#include "online/account_setup.h"
#include "platform/services/log.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"
#include "tests/online/account_fixture.h"

namespace wexo::onlinetest {
namespace {

using platform::CloudError;
using platform::DateTime;
using platform::DateTimeKind;
using progress::PlayerData;

// Drives the account window against the service doubles and checks the words shown, the requests
// the doubles counted and the local save record. A test prepares the doubles, boots the menu,
// calls the account manager and then runs Frames, because answers reach the screen when
// completions are delivered. What is prepared before Boot is seen by the check the menu makes on
// its first visit, so that order matters. Progressed and BytesOf build the saves that are stored
// as cloud copies or compared byte for byte. The last test boots without the doubles, on the
// shipped settings.
PlayerData Progressed(int stars, DateTime saved, const std::string& device = "Tablet 7") {
    PlayerData p;
    p.starsEarned = stars;
    p.dateSaved = saved;
    p.modelName = device;
    return p;
}

// Uses the save system's own format, so the result can stand for an uploaded copy and be compared
// with one. The result is dereferenced unchecked: p must be serializable.
std::vector<uint8_t> BytesOf(const PlayerData& p) { return *progress::SerializePlayerData(p, progress::SaveSystem::format); }

// kMarch dates the local save in most tests; kApril is 19 days later, so a cloud copy with that
// date counts as newer.
const DateTime kMarch = DateTime::FromCivil(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc);
const DateTime kApril = DateTime::FromCivil(2026, 4, 2, 12, 0, 0, DateTimeKind::Utc);

using AccountFlows = AccountScreen;

// The second case has an empty confirmation that also differs from the password, yet expects the
// empty-box message: the check for empty boxes comes before the comparison, and the agreement
// comes last.
TEST_F(AccountFlows, SignUpFormMistakesShowTheirMessageAndSendNothing) {
    Boot(PlayerData{});
    Frames();
    struct Case {
        const char *email, *password, *confirm;
        bool agree;
        const char* message;
    };
    const Case cases[] = {
        {"", "secret1", "secret1", true, "You've gotta write something in each box..."},
        {"ada@example.com", "secret1", "", true, "You've gotta write something in each box..."},
        {"ada@example.com", "secret1", "secret2", true, "Passwords need to be the same!"},
        {"ada@example.com", "secret1", "secret1", false, "Please read and agree to the privacy policy!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SignUpForm(c.email, c.password, c.confirm, c.agree);
        account().RegisterUser();
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(Shown("LoadingScreen"));
        // The message is up before a frame runs. The frames then give a wrongly started request
        // time to be counted or to sign someone in.
        Frames();
        EXPECT_EQ(fakeAccounts->requestsSent, 0);
        EXPECT_FALSE(fakeAccounts->CurrentUser());
    }
}

// One RegisterUser call leads to two requests in a row, the sign-up and then the upload of the
// save. The loading screen is up as soon as the call returns, and Frames delivers both answers.
TEST_F(AccountFlows, SignUpSignsInAndUploadsTheSaveOnce) {
    PlayerData record = Progressed(12, kMarch);
    Boot(record);
    Frames();
    SignUpForm("ada@example.com", "secret1", "secret1", true);
    account().RegisterUser();
    EXPECT_TRUE(Shown("LoadingScreen"));
    Frames();
    EXPECT_EQ(Message(), "Sign up complete! You've been logged in, and your data will now occasionally sync to the server.");
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(fakeStorage->uploads, 1);
    // The local variable hides the fixture's record(), hence this->. The upload is compared with
    // the game's live record, not with the one handed to Boot.
    EXPECT_EQ(fakeStorage->objects[PathOf("ada@example.com")], BytesOf(this->record()));
    // The form forgets the password; the window shows the signed-in state.
    EXPECT_EQ(account().r_password->text(), "");
    EXPECT_EQ(account().r_passwordConfirm->text(), "");
    EXPECT_FALSE(account().buttonLogin->gameObject()->activeSelf());
    EXPECT_TRUE(account().buttonLogout->gameObject()->activeSelf());
    EXPECT_TRUE(account().buttonDeleteAccount->gameObject()->activeSelf());
    EXPECT_FALSE(account().buttonRegister->interactable);
    EXPECT_EQ(account().loggedInUsername->text, "ada@example.com");
}

// Runs its cases in one booted game, so later cases build on earlier ones: the two canceled
// requests without a Fill reuse what the case before them typed. Every case has to end signed out,
// or the next one would start from another state.
TEST_F(AccountFlows, ServiceFailuresAreShownInWordsAndChangeNothing) {
    Boot(Progressed(5, kMarch));
    Frames();
    fakeAccounts->AddAccount("taken@example.com", "secret1");
    // The fields are the canceled flag, the message, the cause and the code. With an empty cause
    // the window falls back to the message; with a cause, the cause is shown instead, as the
    // failed silent upload further down expects.
    CloudError canceled{true, "the request was canceled", "", ""};
    struct Case {
        const char* name;
        std::function<void()> act;
        std::optional<CloudError> injected;
        const char* message;
    };
    const Case cases[] = {
        {"sign-up to a taken address",
         [&] {
             SignUpForm("taken@example.com", "secret1", "secret1", true);
             account().RegisterUser();
         },
         std::nullopt, "Registration error: that e-mail address already has an account"},
        {"sign-up canceled",
         [&] {
             SignUpForm("new@example.com", "secret1", "secret1", true);
             account().RegisterUser();
         },
         canceled, "Registration canceled: the request was canceled"},
        {"wrong password",
         [&] {
             Fill(account().l_email, "taken@example.com");
             Fill(account().l_password, "nope");
             account().Login();
         },
         std::nullopt, "Login error: the password is wrong"},
        {"sign-in canceled", [&] { account().Login(); }, canceled, "Login canceled: the request was canceled"},
        {"reset mail to nobody",
         [&] {
             Fill(account().fp_email, "nobody@example.com");
             account().SendPasswordResetEmail();
         },
         std::nullopt, "Email send error: there is no account with that e-mail address"},
        {"reset mail canceled", [&] { account().SendPasswordResetEmail(); }, canceled,
         "Email send canceled: the request was canceled"},
    };
    // Serialized bytes are compared instead of single fields, so a change to anything the save
    // contains is noticed.
    auto before = BytesOf(record());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional leaves the double to judge the request by itself, for example to find
        // the address taken; a set one makes the next request fail with that error.
        fakeAccounts->failNext = c.injected;
        c.act();
        Frames();
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(Shown("LoadingScreen"));
        EXPECT_FALSE(fakeAccounts->CurrentUser());
    }
    EXPECT_EQ(BytesOf(record()), before);
    EXPECT_EQ(fakeStorage->uploads, 0);
}

// A successful sign-in starts a check for a cloud save by itself. Two messages therefore follow
// each other in the same window, and the loading screen spans both requests.
TEST_F(AccountFlows, SignInToANewAccountReportsThatNothingIsStoredYet) {
    Boot(PlayerData{});
    Frames();
    fakeAccounts->AddAccount("ada@example.com", "secret1");
    Fill(account().l_email, "ada@example.com");
    Fill(account().l_password, "secret1");
    // Holds back the storage answer while the account answer goes through. Without this, the check
    // could finish within the same Frames call and its message would replace "Login success!"
    // before it is read.
    fakeStorage->hold = true;
    account().Login();
    Frames();
    EXPECT_EQ(Message(), "Login success!");
    EXPECT_TRUE(Shown("LoadingScreen")) << "the check that follows is still running";
    fakeStorage->hold = false;
    Frames();
    EXPECT_EQ(Message(), "Server data check failed: no save is stored for this account yet");
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_FALSE(Shown("WindowAskLoadNewData"));
    EXPECT_EQ(account().l_password->text(), "");
}

// The cloud copy must be strictly newer than the local save of March 14: April 2 is offered, while
// the same instant and January 1 are passed over without a message.
TEST_F(AccountFlows, FirstVisitOffersOnlyANewerCloudSave) {
    struct Case {
        DateTime stored;
        bool offered;
    };
    const Case cases[] = {{kApril, true}, {kMarch, false}, {DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.ToIsoString());
        // Signing in and storing the copy come before Boot, because the check runs when the menu
        // first appears. They are repeated for each case since SetUp installs new, empty doubles.
        SignedIn();
        fakeStorage->objects[PathOf("ada@example.com")] = BytesOf(Progressed(40, c.stored, "Phone <b>X</b>"));
        Boot(Progressed(5, kMarch));
        Frames();
        EXPECT_EQ(Shown("WindowAskLoadNewData"), c.offered);
        EXPECT_FALSE(Shown("LoadingScreen"));
        EXPECT_EQ(Message(), "");
        if (c.offered) {
            EXPECT_EQ(account().windowAskLoadNewDataText->text,
                      "Save data found from 4/2/2026 on device Phone <b>X</b>. Overwrite data on current device?");
            // The device name comes from the stored save and may contain tags. With rich text off,
            // they are shown as plain characters.
            EXPECT_FALSE(account().windowAskLoadNewDataText->richText);
            EXPECT_FALSE(account().windowAskLoadNewDataToggle->isOn());
        }
        // Even when the offer is made, the local progress stays as it was until the player
        // confirms.
        EXPECT_EQ(record().starsEarned, 5);
        // The fixture is cycled by hand inside the loop. SetUp has to follow TearDown after the
        // last case as well, because the framework calls TearDown once more when the test ends.
        TearDown();  // a fresh game for the next case
        SetUp();
    }
}

// Calls the same method twice, first with the toggle off and then with it on. The first call must
// leave the progress, the window and the scene alone; the second replaces the record, saves it and
// starts the fade to a new main menu.
TEST_F(AccountFlows, TheOfferReplacesTheProgressOnlyWhenConfirmed) {
    SignedIn();
    fakeStorage->objects[PathOf("ada@example.com")] = BytesOf(Progressed(40, kApril));
    Boot(Progressed(5, kMarch));
    Frames();
    ASSERT_TRUE(Shown("WindowAskLoadNewData"));

    account().OverwriteDataWithRecentlyRetrieved();
    EXPECT_EQ(record().starsEarned, 5);
    EXPECT_TRUE(Shown("WindowAskLoadNewData"));
    EXPECT_FALSE(controller()->isFading);

    account().windowAskLoadNewDataToggle->SetIsOn(true);
    account().OverwriteDataWithRecentlyRetrieved();
    EXPECT_EQ(Message(), "Okay! Restarting from main menu...");
    EXPECT_EQ(record().starsEarned, 40);
    EXPECT_TRUE(controller()->isFading) << "the main menu is loaded afresh";
    // Installed like a save read at boot, and written to the save file.
    std::unique_ptr<PlayerData> saved;
    ASSERT_TRUE(progress::SaveSystem::LoadPlayer(saved));
    EXPECT_EQ(saved->starsEarned, 40);
    // Progressed sets no version, so a match shows that the adopted save was stamped with the
    // running application's version before it was written.
    EXPECT_EQ(saved->version, platform::ApplicationVersion());
}

// Sends the same truncated copy down both ways in, the check at boot and an explicit pull. They
// report it with different openings but the same cause, and neither touches the record.
TEST_F(AccountFlows, ADamagedCloudCopyChangesNothing) {
    SignedIn();
    std::vector<uint8_t> garbage = BytesOf(Progressed(40, kApril));
    garbage.resize(garbage.size() / 2);  // cut off halfway
    fakeStorage->objects[PathOf("ada@example.com")] = garbage;
    Boot(Progressed(5, kMarch));
    Frames();
    EXPECT_EQ(Message(), "Server data check failed: the cloud copy is damaged or is not a save of this game");
    EXPECT_FALSE(Shown("WindowAskLoadNewData"));
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(record().starsEarned, 5);
    // Nothing has been saved up to here, so a save made in reaction to the damaged copy would show
    // as a new file.
    EXPECT_FALSE(std::filesystem::exists(progress::SaveSystem::SavePath())) << "nothing was saved over";
    account().PullDataFromServer(true);
    Frames();
    EXPECT_EQ(Message(), "Data retrieval error: the cloud copy is damaged or is not a save of this game");
    EXPECT_EQ(record().starsEarned, 5);
}

// Both saves carry the same date, which the first check would not offer. A pull does not compare
// dates or ask for the toggle: the 40 stars replace the 5 as soon as the answer is delivered.
TEST_F(AccountFlows, PullAdoptsTheCloudCopyAtOnceWithoutChangingScene) {
    SignedIn();
    fakeStorage->objects[PathOf("ada@example.com")] = BytesOf(Progressed(40, kMarch));
    Boot(Progressed(5, kMarch));
    Frames();
    account().PullDataFromServer(false);
    Frames();
    EXPECT_EQ(record().starsEarned, 40);
    EXPECT_EQ(Message(), "Data retrival success! Restarting from main menu...");
    EXPECT_NE(platform::LogHistory().find("Data retrival success!"), std::string::npos);
    EXPECT_FALSE(controller()->isFading);
}

TEST_F(AccountFlows, AStorePurchaseUploadsSilentlyOnce) {
    SignedIn();
    Boot(Progressed(5, kMarch));
    Frames();
    // The window has to be closed first, or the checks below that no message is shown would find
    // this old one.
    account().CloseWindow(account().genericMessageWindow.get());  // the first check found nothing stored
    int before = fakeStorage->uploads;
    // Cleared so that the search below can match just the line written by this upload.
    platform::ClearLogHistory();
    // Changed after boot, so that the uploaded bytes prove the current record was sent and not the
    // one that was loaded.
    record().starsEarned = 2;  // what the purchase left
    // Goes through the AccountSetup interface instead of the account manager; false asks for the
    // result in the log and not in the window.
    online::AccountSetup::Current().PushDataToServer(false);
    Frames();
    EXPECT_EQ(fakeStorage->uploads, before + 1);
    EXPECT_FALSE(Shown("GenericMessageWindow"));
    EXPECT_NE(platform::LogHistory().find("Data sync'd to server!"), std::string::npos);
    EXPECT_EQ(fakeStorage->objects[PathOf("ada@example.com")], BytesOf(record()));
    // A failed silent upload is a log line too, never a message.
    fakeStorage->failNext = CloudError{false, "could not reach the storage service", "the server did not answer in time", ""};
    online::AccountSetup::Current().PushDataToServer(false);
    Frames();
    EXPECT_FALSE(Shown("GenericMessageWindow"));
    EXPECT_NE(platform::LogHistory().find("Data sync failed: the server did not answer in time"), std::string::npos);
    EXPECT_FALSE(Shown("LoadingScreen"));
}

// Tries the push, the pull, the check and the menu reload without a user. Each has to return
// without a storage request and without leaving the loading screen up, since no answer would come
// to take it down.
TEST_F(AccountFlows, SignedOutPlayersSendNothing) {
    Boot(Progressed(5, kMarch));
    Frames();
    account().PushDataToServer(true);
    account().PullDataFromServer(true);
    account().CheckForRetrievingServerData(false);
    account().MainMenuReloadSetup();
    Frames();
    EXPECT_EQ(fakeStorage->uploads + fakeStorage->downloads, 0);
    EXPECT_FALSE(Shown("LoadingScreen"));
    // Logging out is answered at once, so no frames are needed before the message is read.
    account().Logout();
    EXPECT_EQ(Message(), "Failed to log out: not currently logged in!");
}

// Three attempts in a row: without the toggle nothing is sent, with it the service refuses, and
// the third succeeds. The toggle is set once, so it has to stay on after the refusal and is
// cleared by the success.
TEST_F(AccountFlows, DeletingNeedsTheConfirmation) {
    SignedIn();
    fakeStorage->objects[PathOf("ada@example.com")] = BytesOf(Progressed(5, kMarch));
    Boot(Progressed(5, kMarch));
    Frames();
    // Boot may already have sent requests, so the count is compared with this starting point and
    // not with zero.
    int sent = fakeAccounts->requestsSent;
    account().DeleteCurrentAccount();
    Frames();
    EXPECT_EQ(fakeAccounts->requestsSent, sent);
    EXPECT_TRUE(fakeAccounts->CurrentUser());
    EXPECT_FALSE(Shown("LoadingScreen"));

    fakeAccounts->failNext = CloudError{false, "x", "for your safety, please sign out, sign in again and retry", ""};
    account().deleteAccountToggle->SetIsOn(true);
    account().DeleteCurrentAccount();
    Frames();
    EXPECT_EQ(Message(), "Delete error: for your safety, please sign out, sign in again and retry");
    EXPECT_TRUE(fakeAccounts->CurrentUser());

    // Taken before the deletion: PathOf looks the id up with accounts[email], which would create
    // an entry without an id if the account were gone.
    std::string path = PathOf("ada@example.com");
    account().DeleteCurrentAccount();
    Frames();
    EXPECT_EQ(Message(), "Account successfully deleted!");
    EXPECT_FALSE(fakeAccounts->CurrentUser());
    EXPECT_TRUE(account().buttonLogin->gameObject()->activeSelf());
    EXPECT_FALSE(account().deleteAccountToggle->isOn()) << "the next deletion is confirmed afresh";
    EXPECT_TRUE(fakeStorage->objects.count(path)) << "the stored copy is left in place";
}

// The loading screen follows a count of running requests, not a single flag. The silent push and
// the one with a message overlap here, giving a count of 2, and the screen goes away when both
// have ended.
TEST_F(AccountFlows, TheLoadingScreenStaysWhileAnyRequestRuns) {
    SignedIn();
    Boot(Progressed(5, kMarch));
    Frames();
    fakeStorage->hold = true;
    account().PushDataToServer(false);
    account().PushDataToServer(true);
    Frames();
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_EQ(account().runningRequests(), 2);
    fakeStorage->hold = false;
    Frames();
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(Message(), "Data sync'd to server!");
}

TEST_F(AccountFlows, AFailedAvailabilityCheckNamesTheSupportAddressAndTheMenuGoesOn) {
    // Set before Boot because the availability check belongs to the menu's start. The cause is
    // empty, so the message text is what appears between the opening words and the support
    // address.
    fakeAccounts->availabilityError = CloudError{false, "the account settings cannot be used: bad address", "", ""};
    Boot(Progressed(5, kMarch));
    Frames();
    EXPECT_EQ(Message(),
              "Fix dependencies error: the account settings cannot be used: bad address. If the problem persists, "
              "please contact our support at support@wexo.example.");
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(fakeAccounts->logLevel, platform::LogLevel::Warning);
}

// Presses the real button found by its name, so the wiring in the scene is covered too: one press
// closes the invitation and opens the account window.
TEST_F(AccountFlows, NewPlayersAreInvitedToSignUp) {
    BootNewPlayer();
    Frames();
    EXPECT_TRUE(Shown("WindowAskSignUp"));
    // The flag is used up by showing the invitation, so it has to be off by now.
    EXPECT_FALSE(controller()->newPlayerData);
    Find("SignUpNowButton")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_FALSE(Shown("WindowAskSignUp"));
    EXPECT_TRUE(Shown("AccountWindow"));
}

// The shipped settings name no project: the window says so, nobody is invited, and nothing is sent.
class UnconfiguredBuild : public menutest::BootedGame {};

TEST_F(UnconfiguredBuild, SaysAccountsAreNotSetUpAndSendsNothing) {
    // Takes out services that may be installed, so that the menu comes up with those made from the
    // shipped settings.
    platform::UninstallCloudServices();
    // Reports that no save was found. This makes a new player, who would be invited to sign up in
    // a configured build, so the missing invitation below means something.
    shell::SceneController::loadPlayer = [](std::unique_ptr<PlayerData>&) { return false; };
    engine->scenes.LoadPersistentScene("Persistent", [](platform::Scene&) {
        auto* fader = platform::GameObject::Create("Fader")->AddComponent<platform::ui::CanvasGroup>();
        auto* c = platform::GameObject::Create("SceneController")->AddComponent<shell::SceneController>();
        c->startingSceneName = "MainMenu";
        c->faderCanvasGroup = fader;
        c->fadeDuration = 0.1f;
    });
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    auto& m = *online::AccountManager::instance;
    // The same loop as AccountScreen::Frames, which this fixture does not have because it derives
    // from BootedGame directly.
    for (int i = 0; i < 4; ++i) {
        platform::DeliverCloudCompletions();
        Tick();
    }
    EXPECT_FALSE(m.windowAskSignUp->activeSelf());
    m.OpenAccountWindow();
    EXPECT_TRUE(m.notSetUpNotice->activeInHierarchy());
    m.r_email->SetText("ada@example.com");
    m.r_password->SetText("secret1");
    m.r_passwordConfirm->SetText("secret1");
    m.policyAgreementToggle->SetIsOn(true);
    // The form is filled in correctly, so the refusal comes from the missing settings and not from
    // one of the form's own checks.
    m.RegisterUser();
    // Read before the next frame delivers completions, when a request that had gone out would
    // still be pending.
    EXPECT_EQ(platform::net::DefaultHttpClient().pendingCount(), 0u);
    for (int i = 0; i < 4; ++i) {
        platform::DeliverCloudCompletions();
        Tick();
    }
    EXPECT_EQ(m.genericMessageText->text, "Registration error: online accounts are not set up in this build");
    EXPECT_FALSE(m.loadingScreen->activeSelf());
    // The scene goes first, so that its objects are destroyed while the services they use still
    // exist.
    engine->DestroyAll();
    platform::ShutdownCloudServices();
}

}  // namespace
}  // namespace wexo::onlinetest
