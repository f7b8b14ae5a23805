// The real provider against the official Authentication emulator and the storage double. tests/online/run
// starts both inside a network namespace and sets WEXO_AUTH_EMULATOR and WEXO_STORAGE_DOUBLE; without them
// these tests are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/services/firebase_account_service.h"
#include "platform/services/firebase_storage_service.h"
#include "progress/player_data_serialization.h"
#include "tests/online/account_fixture.h"

namespace wexo::onlinetest {
namespace {

using namespace wexo::platform;
namespace fs = std::filesystem;

// Exercises the Firebase account and storage services over real HTTP against local servers whose
// addresses come from the environment; Env gives an empty text for an unset variable, and the
// fixtures then skip. Emulator drives the services directly: it starts a request and pumps
// completions until the callback has run or 20 seconds have passed. EmulatorMenu puts the same
// services under the real main menu and pumps whole game frames instead. Session files live in
// folders belonging to the test, and building a service again on the same file plays the part of a
// restart.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The emulator serves both Google APIs at one address and tells them apart by the host name at the
// start of the path, so that name is appended to the address. The storage double is used as it is.
CloudSettings EmulatorSettings() {
    CloudSettings s;
    s.apiKey = "wexo-test-key";
    s.projectId = "demo-wexo";
    s.storageBucket = "demo-wexo.appspot.com";
    s.authEndpoint = Env("WEXO_AUTH_EMULATOR") + "/identitytoolkit.googleapis.com";
    s.tokenEndpoint = Env("WEXO_AUTH_EMULATOR") + "/securetoken.googleapis.com";
    s.storageEndpoint = Env("WEXO_STORAGE_DOUBLE");
    return s;
}

// Each test's own addresses, so tests never meet in the emulator.
std::string Email(const std::string& who) {
    // The process id separates runs and the counter separates calls, as in ada.4711.1 and then
    // bob.4711.2. Two calls with the same name give different addresses, so a test has to keep the
    // result.
    static int n = 0;
    return who + "." + std::to_string(::getpid()) + "." + std::to_string(++n) + "@example.com";
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty text, not an error.
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts what goes out, to see when a token is refreshed.
class CountingClient final : public net::HttpClient {
public:
    // Keeps a reference, so the inner client has to outlive this one.
    explicit CountingClient(net::HttpClient& inner) : inner_(inner) {}
    net::HttpRequestId Send(net::HttpRequest r, net::HttpCompletion done) override {
        // The address is read before the request is moved into the inner client. /v1/token is the
        // path on which a refresh token is exchanged for a new ID token, so other requests raise
        // sent alone.
        if (r.url.find("/v1/token") != std::string::npos) ++refreshes;
        ++sent;
        return inner_.Send(std::move(r), std::move(done));
    }
    void Cancel(net::HttpRequestId id) override { inner_.Cancel(id); }
    void DeliverCompletions() override { inner_.DeliverCompletions(); }
    size_t pendingCount() const override { return inner_.pendingCount(); }
    void Shutdown() override { inner_.Shutdown(); }
    int sent = 0, refreshes = 0;

private:
    net::HttpClient& inner_;
};

// Owns the chain the tests run on: an HTTP client, the counter around it, the account service on
// the counter and the storage service on both. The services are built on demand by Accounts, so a
// test has to call it before using accounts or storage.
class Emulator : public ::testing::Test {
protected:
    void SetUp() override {
        if (Env("WEXO_AUTH_EMULATOR").empty() || Env("WEXO_STORAGE_DOUBLE").empty())
            GTEST_SKIP() << "needs the Authentication emulator and the storage double (tests/online/run)";
        folder = fs::temp_directory_path() / ("wexo_emulator_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could hold a session file
        // that would sign somebody in.
        fs::remove_all(folder);
        fs::create_directories(folder);
        http = net::CreateHttpClient();
        counting = std::make_unique<CountingClient>(*http);
    }
    void TearDown() override {
        // Storage was built on the account service, so it goes first; the client is shut down once
        // neither service can use it.
        storage.reset();
        accounts.reset();
        // TearDown also runs after SetUp has skipped the test, and then there is no client.
        if (http) http->Shutdown();
        fs::remove_all(folder);
    }
    // Each call replaces both services, which is how the tests play a restart: the new account
    // service reads the session file again. References from an earlier call are invalid
    // afterwards. Storage is released first because it refers to the account service being
    // replaced.
    FirebaseAccountService& Accounts(const std::string& session = "session.json") {
        storage.reset();
        accounts = std::make_unique<FirebaseAccountService>(EmulatorSettings(), *counting, folder / session,
                                                            [this] { return now; });
        storage = std::make_unique<FirebaseStorageService>(EmulatorSettings(), *counting, *accounts);
        return *accounts;
    }
    // Runs completions until the request has answered.
    std::optional<CloudError> Await(const std::function<void(CloudDone)>& start) {
        // The callback fills these two locals. An empty result means success, hence the
        // ASSERT_FALSE(Await(...)) in the tests; a request that did not answer also leaves it
        // empty, which is why done is checked separately.
        bool done = false;
        std::optional<CloudError> result;
        start([&](const std::optional<CloudError>& e) {
            result = e;
            done = true;
        });
        Pump([&] { return done; });
        EXPECT_TRUE(done) << "no answer within 20 s";
        return result;
    }
    // Delivers the HTTP answers first and then the services' own completions, so an answer can
    // pass through both layers in one round. The limit uses the real clock, not now, because the
    // servers answer in real time. It returns silently on timeout; the caller has to check its
    // condition.
    void Pump(const std::function<bool()>& until) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!until() && std::chrono::steady_clock::now() < limit) {
            http->DeliverCompletions();
            if (accounts) accounts->DeliverCompletions();
            if (storage) storage->DeliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // For cases where a token is expected: an error fails the test and gives an empty text. A test
    // that wants the error calls GetIdToken itself.
    std::string Token() {
        std::string token;
        bool done = false;
        accounts->GetIdToken([&](const std::optional<CloudError>& e, const std::string& t) {
            EXPECT_FALSE(e) << (e ? e->message : "");
            token = t;
            done = true;
        });
        Pump([&] { return done; });
        return token;
    }

    fs::path folder;
    // Seconds, read by the account service through the function passed in Accounts. It stands
    // still unless a test adds to it.
    double now = 1000;
    // Members are destroyed from the last to the first, so in this order the services go before
    // the clients they hold references to.
    std::unique_ptr<net::HttpClient> http;
    std::unique_ptr<CountingClient> counting;
    std::unique_ptr<FirebaseAccountService> accounts;
    std::unique_ptr<FirebaseStorageService> storage;
};

using EmulatorAccounts = Emulator;

TEST_F(EmulatorAccounts, SignUpSignInAndResetAnswerInTheServicesOwnWords) {
    auto& a = Accounts();
    const std::string ada = Email("ada");
    ASSERT_FALSE(Await([&](CloudDone d) { a.CreateUser(ada, "secret1", d); }));
    ASSERT_TRUE(a.CurrentUser());
    EXPECT_EQ(a.CurrentUser()->email, ada);
    EXPECT_FALSE(a.CurrentUser()->userId.empty());
    // Signing out here means the user found at the end must come from the last case.
    a.SignOut();

    struct Case {
        const char* name;
        std::function<void(CloudDone)> request;
        const char* code;  // "" for success
        const char* cause;
    };
    // A fresh address that is not registered, so both requests made with it must report an unknown
    // account.
    const std::string nobody = Email("nobody");
    const Case cases[] = {
        {"address taken", [&](CloudDone d) { a.CreateUser(ada, "secret1", d); }, "EMAIL_EXISTS",
         "that e-mail address already has an account"},
        {"weak password", [&](CloudDone d) { a.CreateUser(Email("weak"), "123", d); }, "WEAK_PASSWORD",
         "the password is too weak (at least 6 characters)"},
        {"not an address", [&](CloudDone d) { a.CreateUser("not-an-address", "secret1", d); }, "INVALID_EMAIL",
         "that is not a valid e-mail address"},
        {"wrong password", [&](CloudDone d) { a.SignIn(ada, "secret2", d); }, "INVALID_PASSWORD", "the password is wrong"},
        {"unknown address", [&](CloudDone d) { a.SignIn(nobody, "secret1", d); }, "EMAIL_NOT_FOUND",
         "there is no account with that e-mail address"},
        {"reset mail to nobody", [&](CloudDone d) { a.SendPasswordResetEmail(nobody, d); }, "EMAIL_NOT_FOUND",
         "there is no account with that e-mail address"},
        {"reset mail", [&](CloudDone d) { a.SendPasswordResetEmail(ada, d); }, "", ""},
        {"sign in", [&](CloudDone d) { a.SignIn(ada, "secret1", d); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto error = Await(c.request);
        // An empty code marks a case that should succeed.
        if (!*c.code) {
            EXPECT_FALSE(error) << (error ? error->message : "");
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->cause, c.cause);
        EXPECT_FALSE(error->canceled);
    }
    ASSERT_TRUE(a.CurrentUser());
    EXPECT_EQ(a.CurrentUser()->email, ada);
}

TEST_F(EmulatorAccounts, TheSignInSurvivesARestartInAPrivateFileAndTokensAreRefreshedWhenTheyExpire) {
    const std::string ada = Email("ada");
    // Accounts() is called inside the request, so no reference is kept; the lines below use the
    // accounts member.
    ASSERT_FALSE(Await([&](CloudDone d) { Accounts().CreateUser(ada, "secret-password-9", d); }));
    fs::path session = folder / "session.json";
    ASSERT_TRUE(fs::exists(session));
    // The mask drops the special mode bits and leaves the nine access bits, which have to be
    // exactly read and write for the owner (0600).
    EXPECT_EQ(fs::status(session).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileText(session).find("secret-password-9"), std::string::npos) << "the password is never stored";
    // Copied out as text, because the next Accounts() call destroys the service it comes from.
    std::string userId = accounts->CurrentUser()->userId;
    EXPECT_FALSE(Token().empty());
    EXPECT_EQ(counting->refreshes, 0) << "a fresh sign-in's token is used as it is";

    // A restart: a new service finds the sign-in and gets itself a token from the refresh token.
    auto& again = Accounts();
    ASSERT_TRUE(again.CurrentUser());
    EXPECT_EQ(again.CurrentUser()->userId, userId);
    EXPECT_EQ(again.CurrentUser()->email, ada);
    EXPECT_FALSE(Token().empty());
    EXPECT_EQ(counting->refreshes, 1);
    EXPECT_FALSE(Token().empty());
    EXPECT_EQ(counting->refreshes, 1) << "a valid token is kept";
    // Firebase ID tokens last an hour, so moving the clock by 3600 s has to cause exactly one more
    // refresh, from 1 to 2.
    now += 3600;  // an hour later the token has expired
    EXPECT_FALSE(Token().empty());
    EXPECT_EQ(counting->refreshes, 2);

    // The stored sign-in belongs to its project.
    CloudSettings other = EmulatorSettings();
    other.projectId = "demo-other";
    // Same session file but another project id: the stored sign-in must not be taken over.
    FirebaseAccountService elsewhere(other, *counting, session);
    EXPECT_FALSE(elsewhere.CurrentUser());
}

TEST_F(EmulatorAccounts, DeletingSignsOutForGoodAndADeadStoredSignInIsForgotten) {
    const std::string ada = Email("ada");
    auto& a = Accounts();
    ASSERT_FALSE(Await([&](CloudDone d) { a.CreateUser(ada, "secret1", d); }));
    fs::path session = folder / "session.json";
    // Deleting removes the file, so its text is kept here to be put back below.
    std::string kept = FileText(session);
    ASSERT_FALSE(Await([&](CloudDone d) { a.DeleteCurrentUser(d); }));
    EXPECT_FALSE(a.CurrentUser());
    EXPECT_FALSE(fs::exists(session));
    auto error = Await([&](CloudDone d) { a.SignIn(ada, "secret1", d); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, "EMAIL_NOT_FOUND");

    // A copy of the old sign-in (the account deleted on another device) is dropped on first use.
    std::ofstream(session) << kept;
    // The temporary stream above has closed by now, so the file is complete when the new service
    // reads it.
    auto& restarted = Accounts();
    // The stored sign-in is accepted without asking the server; that the account is gone comes out
    // when a token is requested.
    ASSERT_TRUE(restarted.CurrentUser());
    bool done = false;
    std::optional<CloudError> tokenError;
    // Called directly because Token() treats an error as a failed test, and here the error is what
    // is wanted.
    restarted.GetIdToken([&](const std::optional<CloudError>& e, const std::string&) {
        tokenError = e;
        done = true;
    });
    Pump([&] { return done; });
    ASSERT_TRUE(tokenError);
    EXPECT_EQ(tokenError->cause, "your sign-in has expired; please sign in again");
    // The refused refresh has to clear both the user in memory and the file, or the next start
    // would find the dead sign-in again.
    EXPECT_FALSE(restarted.CurrentUser());
    EXPECT_FALSE(fs::exists(session));
}

using EmulatorStorage = Emulator;

TEST_F(EmulatorStorage, UploadDownloadNothingStoredTooLargeAndAnotherUsersPath) {
    const std::string ada = Email("ada"), bob = Email("bob");
    // The two users get separate session files, so that the second service does not start signed
    // in as the first user.
    ASSERT_FALSE(Await([&](CloudDone d) { Accounts("ada.json").CreateUser(ada, "secret1", d); }));
    const std::string adaPath = online::AccountManager::StoragePath(accounts->CurrentUser()->userId);

    // A counterpart to Await for Download, whose callback also carries the bytes. It reaches
    // storage through the fixture, so after the switch to the second user it uses that user's
    // service. The bytes are kept only when out is given.
    auto download = [&](const std::string& path, size_t max, std::vector<uint8_t>* out = nullptr) {
        bool done = false;
        std::optional<CloudError> result;
        storage->Download(path, max, [&](const std::optional<CloudError>& e, std::vector<uint8_t> bytes) {
            result = e;
            if (out) *out = std::move(bytes);
            done = true;
        });
        Pump([&] { return done; });
        return result;
    };
    auto nothing = download(adaPath, 1 << 20);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->cause, "no save is stored for this account yet");

    std::vector<uint8_t> bytes(3000);
    // The values wrap at 256 (37 x 7 = 259 becomes 3). Since 7 is odd, 256 steps pass through
    // every byte value, zero included, so a transfer that treats the data as text would show.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    ASSERT_FALSE(Await([&](CloudDone d) { storage->Upload(adaPath, bytes, d); }));
    std::vector<uint8_t> back;
    ASSERT_FALSE(download(adaPath, 1 << 20, &back));
    EXPECT_EQ(back, bytes);
    // The same stored 3000 bytes, now with a limit of 1000: the limit belongs to the request, not
    // to the object.
    auto tooLarge = download(adaPath, 1000);
    ASSERT_TRUE(tooLarge);
    EXPECT_NE(tooLarge->cause.find("larger than"), std::string::npos) << tooLarge->cause;

    // From here on, requests are made as the second user. The object at adaPath exists, so the
    // answer must be a refusal and not "no save is stored".
    ASSERT_FALSE(Await([&](CloudDone d) { Accounts("bob.json").CreateUser(bob, "secret1", d); }));
    auto refused = download(adaPath, 1 << 20);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->cause, "the storage service refused access to this save");
    auto refusedUpload = Await([&](CloudDone d) { storage->Upload(adaPath, {1, 2, 3}, d); });
    ASSERT_TRUE(refusedUpload);
    EXPECT_EQ(refusedUpload->cause, "the storage service refused access to this save");
}

// The account flows of the main menu on the real provider.
class EmulatorMenu : public AccountScreen {
protected:
    void SetUp() override {
        // Runs before the check for skipping, because TearDown undoes it in either case.
        AccountScreen::SetUp();
        if (Env("WEXO_AUTH_EMULATOR").empty() || Env("WEXO_STORAGE_DOUBLE").empty())
            GTEST_SKIP() << "needs the Authentication emulator and the storage double (tests/online/run)";
        auto a = std::make_unique<FirebaseAccountService>(EmulatorSettings(), net::DefaultHttpClient(),
                                                          dataDir / "account_session.json");
        auto s = std::make_unique<FirebaseStorageService>(EmulatorSettings(), net::DefaultHttpClient(), *a);
        // The plain pointers are taken before ownership moves to InstallCloudServices; the objects
        // themselves stay where they are. Tests here work through these pointers, since the
        // inherited SignedIn and PathOf address the doubles.
        realAccounts = a.get();
        realStorage = s.get();
        InstallCloudServices(std::move(a), std::move(s));
    }
    void TearDown() override {
        // The game and its services go first, and the shared HTTP client they send through is shut
        // down after them.
        AccountScreen::TearDown();
        net::ShutdownHttp();
    }
    // Runs whole frames, so the menu reacts to the answers as it would in the game. It gives up
    // silently after 20 s and leaves the failure to the test's next check.
    void FramesUntil(const std::function<bool()>& until) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!until() && std::chrono::steady_clock::now() < limit) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    FirebaseAccountService* realAccounts = nullptr;
    FirebaseStorageService* realStorage = nullptr;
};

TEST_F(EmulatorMenu, ANewAccountsFirstCheckFailsWithTheServicesMessageAndAGarbageCopyChangesNothing) {
    progress::PlayerData local;
    local.starsEarned = 5;
    Boot(local);
    Frames();
    const std::string ada = Email("ada");
    bool created = false;
    // Creates the account on the service directly, so the menu's own sign-up, with its upload of
    // the save, does not run and nothing is stored yet.
    realAccounts->CreateUser(ada, "secret1", [&](const std::optional<CloudError>& e) { created = !e; });
    FramesUntil([&] { return created; });
    realAccounts->SignOut();

    Fill(account().l_email, ada);
    Fill(account().l_password, "secret1");
    account().Login();
    // Compares the start of the text, and so waits past "Login success!" for the message of the
    // check that follows.
    FramesUntil([&] { return Message().rfind("Server data check failed", 0) == 0; });
    EXPECT_EQ(Message(), "Server data check failed: no save is stored for this account yet");
    EXPECT_FALSE(Shown("LoadingScreen"));

    const std::string path = online::AccountManager::StoragePath(realAccounts->CurrentUser()->userId);
    bool uploaded = false;
    std::string text = "this is not a save at all";
    realStorage->Upload(path, std::vector<uint8_t>(text.begin(), text.end()),
                        [&](const std::optional<CloudError>& e) { uploaded = !e; });
    FramesUntil([&] { return uploaded; });
    // Message() is empty while the window is closed. Without this, the wait below would end at
    // once on the old message.
    account().CloseWindow(account().genericMessageWindow.get());
    account().CheckForRetrievingServerData(false);
    FramesUntil([&] { return !Message().empty(); });
    EXPECT_EQ(Message(), "Server data check failed: the cloud copy is damaged or is not a save of this game");
    EXPECT_FALSE(Shown("WindowAskLoadNewData"));
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_EQ(record().starsEarned, 5);
}

}  // namespace
}  // namespace wexo::onlinetest
