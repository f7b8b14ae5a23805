/*
 * Runs the HTTP client against a small local server that answers from a script or stays silent.
 * Send hands the request to the client and returns an id; the result waits until
 * DeliverCompletions calls the completion on the calling thread. Failures, refusals and
 * cancellations come back by that same path, as a response with a failure kind and a text.
 * Shutdown is the exception: it drops the completions of running requests. The last tests check
 * the URL functions alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/net/http_url.h"
#include "tests/platform/net/loopback_server.h"

namespace wexo::platform::net {
namespace {

using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Delivers completions the way the frame loop does, until `done` or a real-time limit.
template <class Pred>
bool PumpUntil(HttpClient& client, Pred done, double seconds = 10) {
    // The limit is real time, since the server and the client's worker do not follow game time.
    // The condition is checked before each delivery, so one that already holds returns true
    // without delivering anything.
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > until) return false;
        client.DeliverCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

HttpRequest Get(const std::string& url, double timeout = 5) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    return r;
}

TEST(HttpClientTest, AnswersArriveOnTheMainThreadOnlyFromDeliverCompletions) {
    LoopbackServer server({{LoopbackServer::Behaviour::Answer, LoopbackServer::Http(200, "hello")}});
    auto client = CreateHttpClient();
    std::optional<HttpResponse> got;
    std::thread::id calledOn;
    HttpRequest post = Get(server.url("/v1/x?key=k"));
    post.method = "POST";
    post.headers = {{"Content-Type", "application/json"}};
    std::string body = R"({"a":1})";
    post.body.assign(body.begin(), body.end());
    client->Send(std::move(post), [&](const HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(got) << "a completion must never run inside Send";
    // However fast the worker is, nothing arrives before the frame loop asks.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got);
    // A request counts as pending until its completion has been delivered, even if the answer is
    // already in.
    EXPECT_EQ(client->pendingCount(), 1u);
    ASSERT_TRUE(PumpUntil(*client, [&] { return got.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->text(), "hello");
    EXPECT_EQ(client->pendingCount(), 0u);
    std::string request = server.lastRequest();
    // With a start position of 0, rfind can match just at the front, so this means "starts with".
    EXPECT_EQ(request.rfind("POST /v1/x?key=k HTTP/1.1\r\n", 0), 0u) << request;
    // The body must come straight after the blank line that ends the headers.
    EXPECT_NE(request.find("\r\n\r\n" + body), std::string::npos) << request;
}

TEST(HttpClientTest, AnErrorStatusIsAnAnswerNotAFailure) {
    LoopbackServer server({{LoopbackServer::Behaviour::Answer, LoopbackServer::Http(404, R"({"error":{"code":404}})")}});
    auto client = CreateHttpClient();
    std::optional<HttpResponse> got;
    client->Send(Get(server.url()), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return got.has_value(); }));
    // A 404 is a complete answer: answered() is true, the status and body are kept, and just ok()
    // is false. The failure kinds are for requests that got no usable answer.
    EXPECT_TRUE(got->answered());
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->status, 404);
    EXPECT_EQ(got->text(), R"({"error":{"code":404}})");
}

TEST(HttpClientTest, FailuresEndInAReadableReason) {
    // Each reply breaks a different stage. The lost connection promises 100 bytes and sends 10;
    // the answer over the limit has 10 bytes where 4 are allowed.
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        size_t maxBytes;
        HttpFailure failure;
        const char* words;
    };
    const Case cases[] = {
        {"server stops answering mid-request", {LoopbackServer::Behaviour::Silent, ""}, 1 << 20, HttpFailure::TimedOut,
         "did not answer in time"},
        {"connection lost mid-answer",
         {LoopbackServer::Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten.."}, 1 << 20,
         HttpFailure::ConnectionLost, "connection to the server was lost"},
        {"answer over the limit", {LoopbackServer::Behaviour::Answer, LoopbackServer::Http(200, "0123456789")}, 4,
         HttpFailure::TooLarge, "too large"},
        {"garbage instead of HTTP", {LoopbackServer::Behaviour::Answer, "\x01\x02 not http at all\r\n\r\n"}, 1 << 20,
         HttpFailure::Other, "request failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server({c.reply});
        auto client = CreateHttpClient();
        // The silent server is given up after 0.6 s, well within the 5 s checked below.
        HttpRequest request = Get(server.url(), 0.6);
        request.maxResponseBytes = c.maxBytes;
        std::optional<HttpResponse> got;
        auto started = Clock::now();
        client->Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(PumpUntil(*client, [&] { return got.has_value(); }));
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 5.0);
        EXPECT_EQ(got->failure, c.failure);
        EXPECT_NE(got->failureText.find(c.words), std::string::npos) << got->failureText;
        // A failed request shows nothing of a partial answer: two of these servers do send a 200
        // status line, yet status is 0 and the body is empty.
        EXPECT_EQ(got->status, 0);
        EXPECT_TRUE(got->body.empty());
    }
}

TEST(HttpClientTest, NobodyListeningCannotConnect) {
    int port;
    {
        // Borrows a port from a server that is gone again at the closing brace, so nothing listens
        // there when the request goes out.
        LoopbackServer closed({LoopbackServer::Reply{}});
        port = closed.port();
    }
    auto client = CreateHttpClient();
    std::optional<HttpResponse> got;
    client->Send(Get("http://127.0.0.1:" + std::to_string(port) + "/"), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->failure, HttpFailure::CouldNotConnect);
}

TEST(HttpClientTest, PlainHttpToAnotherComputerIsNeverSent) {
    auto client = CreateHttpClient();
    std::optional<HttpResponse> got;
    client->Send(Get("http://example.com/v1/accounts:signUp"), [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);
    // A single call is enough, with no waiting, because the refusal is decided without the
    // network. It still comes as a completion and not inside Send, so callers handle one path.
    client->DeliverCompletions();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->failure, HttpFailure::NotPermitted);
    EXPECT_NE(got->failureText.find("https"), std::string::npos);
}

TEST(HttpClientTest, CancelEndsARunningRequest) {
    LoopbackServer server({{LoopbackServer::Behaviour::Silent, ""}});
    auto client = CreateHttpClient();
    std::optional<HttpResponse> got;
    HttpRequestId id = client->Send(Get(server.url(), 30), [&](const HttpResponse& r) { got = r; });
    // Waits for the connection, so that Cancel meets a request that is under way and not one still
    // queued.
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.connections() > 0; }));
    client->Cancel(id);
    // The request's own timeout is 30 s, so an end within 3 s can come from Cancel alone.
    ASSERT_TRUE(PumpUntil(*client, [&] { return got.has_value(); }, 3));
    EXPECT_EQ(got->failure, HttpFailure::Canceled);
}

TEST(HttpClientTest, ShutdownAtQuitStopsRunningRequestsAndDropsTheirCompletions) {
    LoopbackServer server({{LoopbackServer::Behaviour::Silent, ""}});
    auto client = CreateHttpClient();
    bool called = false;
    client->Send(Get(server.url(), 30), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.connections() > 0; }));
    auto started = Clock::now();
    client->Shutdown();
    // Shutdown must break off the running request and not sit out its 30 s timeout, or quitting
    // would hang.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 2.0);
    // Even an explicit delivery after Shutdown must not run the old completion, whose captured
    // objects may be gone at quit.
    client->DeliverCompletions();
    EXPECT_FALSE(called);
    EXPECT_EQ(client->pendingCount(), 0u);
    // Afterwards nothing goes out; the refusal still comes as a completion.
    std::optional<HttpResponse> late;
    client->Send(Get(server.url()), [&](const HttpResponse& r) { late = r; });
    client->DeliverCompletions();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->failure, HttpFailure::Canceled);
}

TEST(HttpUrlTest, OnlyHttpsLeavesThisComputer) {
    // Plain http is permitted just for this computer: localhost, [::1] and addresses in 127.x.x.x.
    // The host is judged as a whole, so "127.0.0.1.evil.example" does not pass by its beginning. A
    // user part before "@" is refused even with https, as are an empty host and a port above
    // 65535. The scheme may be in capitals.
    struct Case {
        const char* url;
        bool permitted;
    };
    const Case cases[] = {
        {"https://identitytoolkit.googleapis.com/v1/accounts:signUp?key=k", true},
        {"HTTPS://Example.COM", true},
        {"http://127.0.0.1:9099/identitytoolkit.googleapis.com", true},
        {"http://127.3.4.5/", true},
        {"http://localhost:8080/x", true},
        {"http://[::1]:9199/v0/b/x/o", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://1270.0.0.1/", false},
        {"http://user@127.0.0.1/", false},
        {"https://user:pw@example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1:9099", false},
        {"https://", false},
        {"https://host:99999/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPermittedUrl(c.url), c.permitted) << c.url;
}

TEST(HttpUrlTest, PercentEncodingMakesAPathOneSegment) {
    // The slash becomes %2F, so a server sees one path segment and not three; letters, digits and
    // the dot stay as they are.
    EXPECT_EQ(PercentEncode("userdata/u1/playerdata.ugu"), "userdata%2Fu1%2Fplayerdata.ugu");
    // Encoding works on UTF-8 bytes, so é becomes two escapes, %C3%A9, while the tilde is left
    // alone.
    EXPECT_EQ(PercentEncode("a b&c=d~é"), "a%20b%26c%3Dd~%C3%A9");
    // Cuts at the question mark, which takes the fragment after it away as well.
    EXPECT_EQ(WithoutQuery("https://h/v1/token?key=secret#x"), "https://h/v1/token");
}

}  // namespace
}  // namespace wexo::platform::net
