// The real provider where no emulator is needed: a server that stops answering, and the service's errors
// turned into words.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/firebase_account_service.h"
#include "platform/services/firebase_errors.h"
#include "platform/services/firebase_storage_service.h"
#include "tests/online/account_fixture.h"
#include "tests/platform/net/loopback_server.h"

namespace wexo::onlinetest {
namespace {

using namespace wexo::platform;
using testing::LoopbackServer;

// Gives the test a suite name of its own while the screen, the account fields and the frame
// helpers all come from AccountScreen.
class SilentServer : public AccountScreen {};

TEST_F(SilentServer, ASignInThatNeverGetsAnAnswerEndsInAMessageAndHidesTheLoadingScreen) {
    // The only scripted behaviour is silence, so nothing but the client's own timeout can end the
    // sign-in.
    LoopbackServer server({{LoopbackServer::Behaviour::Silent, ""}});
    CloudSettings s;
    s.apiKey = "k";
    s.projectId = "demo-wexo";
    s.storageBucket = "b";
    s.authEndpoint = s.tokenEndpoint = s.storageEndpoint = "http://127.0.0.1:" + std::to_string(server.port());
    auto a = std::make_unique<FirebaseAccountService>(s, net::DefaultHttpClient(), dataDir / "session.json");
    // Half a second keeps the test short and stays far below the ten seconds the loop below is
    // willing to wait.
    a->SetRequestTimeout(0.5);
    // Takes `*a` while `a` still owns the service. The later std::move hands over the pointer and
    // leaves the object where it is, so a reference to it stays good.
    auto st = std::make_unique<FirebaseStorageService>(s, net::DefaultHttpClient(), *a);
    InstallCloudServices(std::move(a), std::move(st));
    Boot(progress::PlayerData{});
    Frames();
    Fill(account().l_email, "ada@example.com");
    Fill(account().l_password, "secret1");
    account().Login();
    // No frame has run since Login(), so the loading screen has to appear within that call.
    EXPECT_TRUE(Shown("LoadingScreen"));
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames must keep running for the result to reach the screen. The time limit turns a message
    // that never comes into a failed check instead of a hang.
    while (Message().empty() && std::chrono::steady_clock::now() < limit) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Message(), "Login error: the server did not answer in time");
    EXPECT_FALSE(Shown("LoadingScreen"));
    // One connection means the timed-out sign-in was not silently tried again.
    EXPECT_EQ(server.connections(), 1);
    engine->DestroyAll();
    net::ShutdownHttp();
}

TEST(FirebaseErrors, CodesBecomeWords) {
    struct Case {
        const char* body;
        const char* code;
        const char* cause;
    };
    // The code is the part of the service's message before " : ", or the whole message when there
    // is no such part. A body that is not JSON gives an empty code and cause.
    const Case cases[] = {
        {R"({"error":{"code":400,"message":"EMAIL_EXISTS"}})", "EMAIL_EXISTS", "that e-mail address already has an account"},
        {R"({"error":{"code":400,"message":"WEAK_PASSWORD : Password should be at least 6 characters"}})",
         "WEAK_PASSWORD", "the password is too weak (at least 6 characters)"},
        {R"({"error":{"code":400,"message":"QUOTA_EXCEEDED"}})", "QUOTA_EXCEEDED", "quota exceeded"},
        {R"({"error":{"code":400,"message":"API key not valid. Please pass a valid API key."}})",
         "API key not valid. Please pass a valid API key.", "the game's account settings are not valid (API key)"},
        {"<html>Bad gateway</html>", "", ""},
    };
    for (const Case& c : cases) {
        net::HttpResponse r;
        r.status = 400;
        std::string body = c.body;
        r.body.assign(body.begin(), body.end());
        CloudError e = AccountServiceError(r);
        EXPECT_EQ(e.code, c.code) << c.body;
        EXPECT_EQ(e.cause, c.cause) << c.body;
        // Holds for the HTML body too, where the status is all there is to report.
        EXPECT_NE(e.message.find("HTTP 400"), std::string::npos);
    }
}

TEST(CloudSettingsTest, ABuildWithoutProjectOrWithAPlainHttpAddressCannotBeUsed) {
    auto settings = [](const char* auth) {
        return CloudSettings::FromJson({{"apiKey", "k"}, {"projectId", "p"}, {"storageBucket", "b"}, {"authEndpoint", auth},
                                        {"tokenEndpoint", "https://t.example/"}, {"storageEndpoint", "http://127.0.0.1:9199"}});
    };
    EXPECT_FALSE(settings("https://a.example").Problem());
    EXPECT_EQ(settings("https://a.example/").authEndpoint, "https://a.example");
    auto plain = settings("http://a.example");
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(plain.Problem());
    EXPECT_NE(plain.Problem()->find("authEndpoint"), std::string::npos);
    EXPECT_FALSE(CloudSettings::FromJson({{"apiKey", ""}, {"projectId", "p"}}).NamesProject());
    // A JSON value of the wrong kind gives settings that name no project, not an exception.
    EXPECT_FALSE(CloudSettings::FromJson(nlohmann::ordered_json::array()).NamesProject());
}

}  // namespace
}  // namespace wexo::onlinetest
