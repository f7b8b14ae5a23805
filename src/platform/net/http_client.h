#pragma once
// Asynchronous HTTP requests. Nothing here blocks the frame: a request runs off the main thread (libcurl on a
// worker thread on the desktop, the browser's fetch in the browser build) and its completion is handed back
// on the main thread by DeliverCompletions, which the frame loop calls once a frame.
//
// Plain http is only allowed to this computer (loopback addresses); everything else must be https, with
// the server's certificate verified. Redirects are not followed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wexo::platform::net {

// Why a request got no usable answer. An answer with an error status (404, 500) is not a failure here:
// the caller reads the status.
enum class HttpFailure { None, NotPermitted, CouldNotConnect, TimedOut, TooLarge, Tls, ConnectionLost, Canceled, Other };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;
    double timeoutSeconds = 30;             // the whole request, connection included
    size_t maxResponseBytes = size_t{1} << 20;  // a longer answer fails with TooLarge
};

struct HttpResponse {
    int status = 0;  // the HTTP status; 0 when no answer arrived
    std::vector<uint8_t> body;
    HttpFailure failure = HttpFailure::None;
    std::string failureText;  // readable, for the player and the log, when failure is not None

    bool answered() const { return failure == HttpFailure::None; }
    bool ok() const { return answered() && status >= 200 && status < 300; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

using HttpRequestId = uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts the request and returns at once. `done` runs later, on the main thread, from
    // DeliverCompletions — never from inside Send, not even for a refused address.
    virtual HttpRequestId Send(HttpRequest request, HttpCompletion done) = 0;
    // Ends a running request; its completion arrives with failure Canceled. Unknown ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    // Runs the completions that arrived since the last call. Main thread, once a frame.
    virtual void DeliverCompletions() = 0;
    // Requests started and not yet delivered.
    virtual size_t pendingCount() const = 0;
    // Stops every request and drops their completions (the game is quitting). Send fails afterwards.
    virtual void Shutdown() = 0;
};

// The platform's client: libcurl on the desktop, fetch in the browser.
std::unique_ptr<HttpClient> CreateHttpClient();

// The game's shared client, created on first use.
HttpClient& DefaultHttpClient();
// DeliverCompletions of the shared client, if it exists (the frame loop calls this).
void DeliverHttpCompletions();
// Shuts the shared client down at quit; a later DefaultHttpClient makes a new one.
void ShutdownHttp();

}  // namespace wexo::platform::net
