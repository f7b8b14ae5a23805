// The browser client: the browser's fetch (through Emscripten's fetch API) runs the transfers; its callbacks
// arrive between frames on the main thread and are queued, so completions reach the game in
// DeliverCompletions like on the desktop.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/http_url.h"

namespace wexo::platform::net {

namespace {

class FetchHttpClient;

struct WebTransfer {
    FetchHttpClient* owner = nullptr;
    HttpRequestId id = 0;
    HttpRequest request;
    std::vector<std::string> headerText;        // name, value, name, value ...
    std::vector<const char*> headerPointers;    // the same, null-terminated, as fetch reads them
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;                       // Cancel closes the fetch itself
};

class FetchHttpClient final : public HttpClient {
public:
    ~FetchHttpClient() override { Shutdown(); }

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override {
        HttpRequestId id = ++lastId_;
        completions_[id] = std::move(done);
        std::string why;
        if (shutDown_ || !IsPermittedUrl(request.url, &why)) {
            HttpResponse refused;
            refused.failure = shutDown_ ? HttpFailure::Canceled : HttpFailure::NotPermitted;
            refused.failureText = shutDown_ ? "the game is closing" : "address refused: " + why;
            finished_.emplace_back(id, std::move(refused));
            return id;
        }
        auto t = std::make_unique<WebTransfer>();
        t->owner = this;
        t->id = id;
        t->request = std::move(request);
        for (const auto& [name, value] : t->request.headers) {
            t->headerText.push_back(name);
            t->headerText.push_back(value);
        }
        for (const auto& s : t->headerText) t->headerPointers.push_back(s.c_str());
        t->headerPointers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, t->request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(t->request.timeoutSeconds * 1000);
        attr.requestHeaders = t->headerPointers.data();
        if (!t->request.body.empty()) {
            attr.requestData = reinterpret_cast<const char*>(t->request.body.data());
            attr.requestDataSize = t->request.body.size();
        }
        attr.userData = t.get();
        attr.onsuccess = OnFinished;
        attr.onerror = OnFinished;
        const std::string url = t->request.url;
        running_[id] = std::move(t);
        // The fetch may fail at once and finish (and free) the transfer inside this call.
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
        if (auto it = running_.find(id); it != running_.end()) it->second->fetch = fetch;
        return id;
    }

    void Cancel(HttpRequestId id) override {
        auto it = running_.find(id);
        if (it == running_.end()) return;
        WebTransfer& t = *it->second;
        t.closing = true;
        // Closing a fetch in flight calls its error handler at once (status 65535), which queues the
        // cancellation; the fetch is freed right after.
        emscripten_fetch_close(t.fetch);
        running_.erase(id);
    }

    void DeliverCompletions() override {
        auto ready = std::move(finished_);
        finished_.clear();
        for (auto& [id, response] : ready) {
            auto it = completions_.find(id);
            if (it == completions_.end()) continue;
            HttpCompletion done = std::move(it->second);
            completions_.erase(it);
            if (done) done(response);
        }
    }

    size_t pendingCount() const override { return completions_.size(); }

    void Shutdown() override {
        shutDown_ = true;
        std::vector<HttpRequestId> ids;
        for (auto& [id, t] : running_) ids.push_back(id);
        for (HttpRequestId id : ids) Cancel(id);
        finished_.clear();
        completions_.clear();
    }

private:
    static void OnFinished(emscripten_fetch_t* fetch) {
        auto* t = static_cast<WebTransfer*>(fetch->userData);
        FetchHttpClient* self = t->owner;
        HttpResponse r;
        if (t->closing || fetch->status == 65535) {
            r.failure = HttpFailure::Canceled;
            r.failureText = "the request was canceled";
        } else if (fetch->status == 0) {
            // The browser tells a time-out from a refused connection only by the time it took.
            r.failure = HttpFailure::CouldNotConnect;
            r.failureText = "could not reach the server, or it did not answer in time";
        } else if (fetch->numBytes > t->request.maxResponseBytes) {
            r.failure = HttpFailure::TooLarge;
            r.failureText = "the server's answer is too large";
        } else {
            r.status = fetch->status;
            const auto* data = reinterpret_cast<const uint8_t*>(fetch->data);
            if (data) r.body.assign(data, data + fetch->numBytes);
        }
        self->finished_.emplace_back(t->id, std::move(r));
        if (!t->closing) {
            HttpRequestId id = t->id;
            emscripten_fetch_close(fetch);  // frees the answer's memory
            self->running_.erase(id);       // frees t
        }
    }

    HttpRequestId lastId_ = 0;
    bool shutDown_ = false;
    std::unordered_map<HttpRequestId, HttpCompletion> completions_;
    std::unordered_map<HttpRequestId, std::unique_ptr<WebTransfer>> running_;
    std::vector<std::pair<HttpRequestId, HttpResponse>> finished_;
};

}  // namespace

std::unique_ptr<HttpClient> CreateHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace wexo::platform::net
#endif
