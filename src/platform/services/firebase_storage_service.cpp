/*
 * Uploads and downloads bytes in a storage bucket by chaining two steps: the account service
 * supplies an ID token, then the HTTP client sends the request with it. The caller gets an empty
 * error on success or a filled CloudError. Settings problems are found before a token is asked for
 * and wait in later_ until DeliverCompletions runs. Callbacks hold a weak reference to alive_, and
 * once the service is destroyed they return without calling done.
 */
#include "platform/services/firebase_storage_service.h"

#include "platform/net/http_url.h"
#include "platform/services/firebase_errors.h"
#include "platform/services/log.h"

namespace wexo::platform {

namespace {
// An upload's answer is judged by its status and its body is not used, so a small limit is enough.
constexpr size_t kMaxUploadAnswerBytes = 64 * 1024;

CloudError Plain(std::string message) {
    CloudError e;
    e.message = std::move(message);
    return e;
}
}  // namespace

// Only references to the HTTP client and the account service are kept, so both must outlive this
// object.
FirebaseStorageService::FirebaseStorageService(CloudSettings settings, net::HttpClient& http, AccountService& accounts)
    : settings_(std::move(settings)), http_(http), accounts_(accounts) {}

std::string FirebaseStorageService::ObjectsUrl() const {
    return settings_.storageEndpoint + "/v0/b/" + net::PercentEncode(settings_.storageBucket) + "/o";
}

void FirebaseStorageService::DeliverCompletions() {
    // The list is taken out before the calls because a callback may start another transfer that
    // appends to later_; such an entry waits for the next round.
    auto ready = std::move(later_);
    later_.clear();
    for (auto& fn : ready) fn();
}

void FirebaseStorageService::Upload(const std::string& path, std::vector<uint8_t> bytes, CloudDone done) {
    if (auto problem = settings_.Problem()) {
        Later([done = std::move(done), problem = *problem] { done(Plain("the storage settings cannot be used: " + problem)); });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // std::function needs a copyable callable, and sharing the buffer keeps copies of the callback
    // from copying the bytes. The body is moved out of it below, so the token callback must not
    // run twice.
    auto payload = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    accounts_.GetIdToken([this, alive, path, payload, done = std::move(done)](const std::optional<CloudError>& error,
                                                                              const std::string& token) {
        // Must come before any use of this object, which may be gone by the time the token
        // arrives.
        if (alive.expired()) return;
        if (error) return done(error);
        net::HttpRequest request;
        request.method = "POST";
        request.url = ObjectsUrl() + "?name=" + net::PercentEncode(path);
        request.headers = {{"Authorization", "Firebase " + token}, {"Content-Type", "application/octet-stream"}};
        request.body = std::move(*payload);
        request.timeoutSeconds = timeoutSeconds_;
        request.maxResponseBytes = kMaxUploadAnswerBytes;
        http_.Send(std::move(request), [alive, done](const net::HttpResponse& r) {
            if (alive.expired()) return;
            if (!r.answered()) return done(TransportError(r, "storage service"));
            if (!r.ok()) {
                CloudError e = StorageServiceError(r);
                LogWarningF("Storage service: upload: {}", e.message);
                return done(e);
            }
            done(std::nullopt);
        });
    });
}

void FirebaseStorageService::Download(const std::string& path, size_t maxBytes, CloudBytesDone done) {
    if (auto problem = settings_.Problem()) {
        Later([done = std::move(done), problem = *problem] { done(Plain("the storage settings cannot be used: " + problem), {}); });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    accounts_.GetIdToken([this, alive, path, maxBytes, done = std::move(done)](const std::optional<CloudError>& error,
                                                                               const std::string& token) {
        if (alive.expired()) return;
        if (error) return done(error, {});
        net::HttpRequest request;
        request.url = ObjectsUrl() + "/" + net::PercentEncode(path) + "?alt=media";
        request.headers = {{"Authorization", "Firebase " + token}};
        request.timeoutSeconds = timeoutSeconds_;
        request.maxResponseBytes = maxBytes;
        http_.Send(std::move(request), [alive, maxBytes, done](const net::HttpResponse& r) {
            if (alive.expired()) return;
            // Tested ahead of the general failure so that the player hears about the size. The
            // limit is shown in whole MiB: 16777216 bytes gives 16.
            if (r.failure == net::HttpFailure::TooLarge) {
                CloudError e = Plain("the stored save is too large");
                e.cause = "the stored save is larger than the " + std::to_string(maxBytes / (1024 * 1024)) +
                          " MiB the game accepts";
                return done(e, {});
            }
            if (!r.answered()) return done(TransportError(r, "storage service"), {});
            if (!r.ok()) {
                CloudError e = StorageServiceError(r);
                LogWarningF("Storage service: download: {}", e.message);
                return done(e, {});
            }
            done(std::nullopt, r.body);
        });
    });
}

}  // namespace wexo::platform
