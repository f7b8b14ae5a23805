// The desktop client: one worker thread drives every transfer through a libcurl multi handle; the main
// thread only queues requests and collects finished answers.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/http_url.h"

namespace wexo::platform::net {

namespace {

// One request on its way through the worker. It stays at one heap address because libcurl holds
// raw pointers to it, to errorBuffer and to the request body. It has no destructor for easy and
// headers, so whoever drops a started transfer frees both first.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Runs on the worker for each piece of the body. With a limit of 100 bytes and 90 held, a piece of
// 20 is refused and one of 10 just fits. This also bounds answers that announce no length up
// front.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop the transfer
    }
    t->response.body.insert(t->response.body.end(), data, data + n);
    return n;
}

void Fail(HttpResponse& r, HttpFailure failure, std::string text) {
    r.failure = failure;
    r.failureText = std::move(text);
    r.status = 0;
    r.body.clear();
}

// A 404 or 500 arrives here as CURLE_OK, because CURLOPT_FAILONERROR is not set, and keeps its
// status and body.
void FinishFromCurl(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        return;
    }
    std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: Fail(r, HttpFailure::TimedOut, "the server did not answer in time"); break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            Fail(r, HttpFailure::CouldNotConnect, "could not reach the server (" + detail + ")");
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            Fail(r, HttpFailure::Tls, "the server's identity could not be verified (" + detail + ")");
            break;
        case CURLE_FILESIZE_EXCEEDED: Fail(r, HttpFailure::TooLarge, "the server's answer is too large"); break;
        // A refusal in WriteBody surfaces as a write error; the flag tells it from other write
        // failures.
        case CURLE_WRITE_ERROR:
            if (t.tooLarge) {
                Fail(r, HttpFailure::TooLarge, "the server's answer is too large");
                break;
            }
            [[fallthrough]];
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            Fail(r, HttpFailure::ConnectionLost, "the connection to the server was lost (" + detail + ")");
            break;
        default: Fail(r, HttpFailure::Other, "the request failed (" + detail + ")"); break;
    }
}

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    ~CurlHttpClient() override { Shutdown(); }

    // The completion is registered first, so a refused request passes through finished_ and is
    // delivered like a real answer. The worker is woken after the transfer is queued, so its next
    // pass finds it.
    HttpRequestId Send(HttpRequest request, HttpCompletion done) override {
        HttpRequestId id = ++lastId_;
        completions_[id] = std::move(done);
        std::string why;
        if (shutDown_ || !IsPermittedUrl(request.url, &why)) {
            HttpResponse refused;
            refused.failure = shutDown_ ? HttpFailure::Canceled : HttpFailure::NotPermitted;
            refused.failureText = shutDown_ ? "the game is closing" : "address refused: " + why;
            std::lock_guard lock(mutex_);
            finished_.emplace_back(id, std::move(refused));
            return id;
        }
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->request = std::move(request);
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        StartWorker();
        Wake();
        return id;
    }

    // Only asks the worker. A transfer that finishes before the worker reads the cancel delivers
    // its real answer instead.
    void Cancel(HttpRequestId id) override {
        if (!completions_.count(id)) return;
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        Wake();
    }

    void DeliverCompletions() override {
        std::vector<std::pair<HttpRequestId, HttpResponse>> ready;
        {
            std::lock_guard lock(mutex_);
            // Swapped out so the completions run without the lock: they may call Send or Cancel,
            // which take the same non-recursive mutex.
            ready.swap(finished_);
        }
        for (auto& [id, response] : ready) {
            auto it = completions_.find(id);
            if (it == completions_.end()) continue;
            // Moved out and erased before the call, since the completion may call Send, whose
            // insertion can invalidate the iterator.
            HttpCompletion done = std::move(it->second);
            completions_.erase(it);
            if (done) done(response);
        }
    }

    size_t pendingCount() const override { return completions_.size(); }

    // May run twice, by hand and from the destructor; the second time there is no thread to join
    // and multi_ is null. The join comes before the cleanup because the worker uses multi_ until
    // Work returns.
    void Shutdown() override {
        shutDown_ = true;
        if (worker_.joinable()) {
            stop_ = true;
            Wake();
            worker_.join();
        }
        if (multi_) {
            curl_multi_cleanup(multi_);
            multi_ = nullptr;
        }
        std::lock_guard lock(mutex_);
        incoming_.clear();
        finished_.clear();
        completions_.clear();
    }

private:
    // Starts with the first permitted request. multi_ must exist before the thread, which uses it
    // at once.
    void StartWorker() {
        if (worker_.joinable()) return;
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { Work(); });
    }

    // Cuts short the worker's wait in curl_multi_poll; curl_multi_wakeup may be called from
    // another thread.
    void Wake() {
        if (multi_) curl_multi_wakeup(multi_);
    }

    void Begin(std::unique_ptr<Transfer> t) {
        CURL* e = curl_easy_init();
        t->easy = e;
        const HttpRequest& q = t->request;
        curl_easy_setopt(e, CURLOPT_URL, q.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back as its 3xx answer; following it would reach an address
        // IsPermittedUrl has not checked.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // libcurl reads 0 as no limit, so anything below 50 ms is raised to that. The default 30 s
        // gives 30000 ms in all, of which connecting may take 10000.
        auto timeoutMs = static_cast<long>(std::max(0.05, q.timeoutSeconds) * 1000);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(q.maxResponseBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // A proxy of the environment must not see requests meant for this computer.
        if (auto parts = ParseUrl(q.url); parts && IsLoopbackHost(parts->host)) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        if (q.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so it must live in the Transfer until End. An empty
            // body passes "" because a null pointer would make libcurl ask a read callback for
            // data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, q.body.empty() ? "" : reinterpret_cast<const char*>(q.body.data()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
        } else if (q.method != "GET") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, q.method.c_str());
        }
        for (const auto& [name, value] : q.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        // A name without a value removes the header; libcurl could otherwise hold back a larger
        // body while waiting for the server's go-ahead.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi_, e);
        running_[t->id] = std::move(t);
    }

    // Queues the transfer's own response, or `replaced` for a cancel. The header list is freed
    // after the handle that points to it, and the response is moved out before the erase destroys
    // t.
    void End(HttpRequestId id, std::optional<HttpResponse> replaced = std::nullopt) {
        auto it = running_.find(id);
        if (it == running_.end()) return;
        Transfer& t = *it->second;
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        HttpResponse response = replaced ? std::move(*replaced) : std::move(t.response);
        running_.erase(it);
        std::lock_guard lock(mutex_);
        finished_.emplace_back(id, std::move(response));
    }

    // Each pass takes the queued work, advances the transfers, collects finished ones, then sleeps
    // until network activity, a wake-up or 250 ms. The lock covers just the swaps, so the main
    // thread never waits on a transfer.
    void Work() {
        while (!stop_) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            std::vector<HttpRequestId> cancels;
            {
                std::lock_guard lock(mutex_);
                fresh.swap(incoming_);
                cancels.swap(cancels_);
            }
            for (auto& t : fresh) Begin(std::move(t));
            // Fresh transfers were begun first, so a request sent and canceled between two passes
            // is already in running_ and gets its Canceled answer.
            for (HttpRequestId id : cancels) {
                HttpResponse canceled;
                canceled.failure = HttpFailure::Canceled;
                canceled.failureText = "the request was canceled";
                if (running_.count(id)) {
                    End(id, std::move(canceled));
                }
            }
            int active = 0;
            curl_multi_perform(multi_, &active);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
                if (!t) continue;
                // The result is read before End, since removing the handle invalidates m.
                FinishFromCurl(*t, m->data.result);
                End(t->id);
            }
            curl_multi_poll(multi_, nullptr, 0, 250, nullptr);
        }
        // What is left is freed without queuing answers, as Shutdown drops the completions anyway.
        for (auto& [id, t] : running_) {
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
        }
        running_.clear();
    }

    // Main thread only.
    HttpRequestId lastId_ = 0;
    std::unordered_map<HttpRequestId, HttpCompletion> completions_;
    bool shutDown_ = false;
    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::vector<HttpRequestId> cancels_;
    std::vector<std::pair<HttpRequestId, HttpResponse>> finished_;
    // The worker's own.
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> running_;
    // Created before the worker starts and cleaned up after the join, both on the main thread.
    CURLM* multi_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> CreateHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace wexo::platform::net
#endif
