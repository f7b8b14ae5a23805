/*
 * Answers account and storage requests from maps in memory. A request only queues a closure; the
 * maps are read and changed when DeliverCompletions runs it, in the order the requests were made,
 * so a request sees what earlier ones did. Requests that honour failNext take it when they are
 * made, not when they are delivered. The storage half asks the account half at delivery who is
 * signed in, so the account object must outlive it.
 */
#include "platform/services/cloud_doubles.h"

#include "platform/services/firebase_errors.h"

namespace wexo::platform {

namespace {
// The cause comes from ReadableAccountError, so a bare code is enough to get the wording a player
// would see.
CloudError ServiceError(const char* code) {
    CloudError e;
    e.code = code;
    e.message = std::string("the account service refused the request (HTTP 400, ") + code + ")";
    e.cause = ReadableAccountError(code);
    return e;
}

// Passes a response holding nothing but a status through StorageServiceError, so 401, 403 and 404
// get their text from there.
CloudError StorageError(int status) {
    net::HttpResponse r;
    r.status = status;
    return StorageServiceError(r);
}

CloudError NotSetUp() { return CloudError{false, "online accounts are not set up in this build", "", ""}; }
}  // namespace

std::string FakeAccountService::AddAccount(const std::string& email, const std::string& password) {
    // The counter is raised before use and never lowered: ids run user1, user2 and so on, and the
    // id of a deleted account does not come back.
    std::string id = "user" + std::to_string(++nextUser_);
    accounts[email] = Account{password, id};
    return id;
}

void FakeAccountService::Request(CloudDone done, std::function<std::optional<CloudError>()> work) {
    std::optional<CloudError> injected = std::move(failNext);
    // Moving from an optional leaves it engaged, so without this reset the following request would
    // fail as well.
    failNext.reset();
    if (configured) ++requestsSent;
    pending_.push_back([this, injected, done = std::move(done), work = std::move(work)] {
        // An injected failure wins over missing setup. In both cases work is skipped, so no
        // account changes.
        if (injected) return done(injected);
        if (!configured) return done(NotSetUp());
        done(work());
    });
}

void FakeAccountService::DeliverCompletions() {
    if (hold) return;
    // The queue is taken out first because a completion may start another request. That one lands
    // in pending_ and waits for the next call instead of growing the vector being looped over.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& fn : ready) fn();
}

void FakeAccountService::CheckAvailability(CloudDone done) {
    pending_.push_back([this, done = std::move(done)] { done(availabilityError); });
}

void FakeAccountService::SignIn(const std::string& email, const std::string& password, CloudDone done) {
    Request(std::move(done), [this, email, password]() -> std::optional<CloudError> {
        auto it = accounts.find(email);
        if (email.empty()) return ServiceError("INVALID_EMAIL");
        if (it == accounts.end()) return ServiceError("EMAIL_NOT_FOUND");
        if (it->second.password != password) return ServiceError("INVALID_PASSWORD");
        signedIn = CloudUser{it->second.userId, email};
        return std::nullopt;
    });
}

void FakeAccountService::CreateUser(const std::string& email, const std::string& password, CloudDone done) {
    Request(std::move(done), [this, email, password]() -> std::optional<CloudError> {
        if (email.find('@') == std::string::npos) return ServiceError("INVALID_EMAIL");
        if (accounts.count(email)) return ServiceError("EMAIL_EXISTS");
        // Five characters are refused and six accepted. The address checks come first, so a short
        // password for a taken address answers EMAIL_EXISTS.
        if (password.size() < 6) return ServiceError("WEAK_PASSWORD");
        signedIn = CloudUser{AddAccount(email, password), email};
        return std::nullopt;
    });
}

void FakeAccountService::SendPasswordResetEmail(const std::string& email, CloudDone done) {
    Request(std::move(done), [this, email]() -> std::optional<CloudError> {
        if (!accounts.count(email)) return ServiceError("EMAIL_NOT_FOUND");
        resetMailsSent.push_back(email);
        return std::nullopt;
    });
}

void FakeAccountService::DeleteCurrentUser(CloudDone done) {
    Request(std::move(done), [this]() -> std::optional<CloudError> {
        if (!signedIn) return ServiceError("INVALID_ID_TOKEN");
        // The entry goes before the reset because its key is read from signedIn.
        accounts.erase(signedIn->email);
        signedIn.reset();
        return std::nullopt;
    });
}

void FakeAccountService::GetIdToken(CloudTokenDone done) {
    // Queued directly and not through Request, so it neither uses up failNext nor raises
    // requestsSent.
    pending_.push_back([this, done = std::move(done)] {
        if (!signedIn) return done(CloudError{false, "nobody is signed in", "", ""}, "");
        done(std::nullopt, "token-of-" + signedIn->userId);
    });
}

std::optional<CloudError> FakeStorageService::Refusal(const std::string& path) const {
    auto user = accounts_.CurrentUser();
    if (!user) return StorageError(401);
    // The closing slash keeps user1 from matching the folder of user10.
    const std::string prefix = "userdata/" + user->userId + "/";
    // rfind at position 0 is a starts-with test. For user1, userdata/user1/a passes,
    // userdata/user2/a gives 403, and other/a passes because it lies outside userdata/.
    if (path.rfind("userdata/", 0) == 0 && path.rfind(prefix, 0) != 0) return StorageError(403);
    return std::nullopt;
}

void FakeStorageService::Upload(const std::string& path, std::vector<uint8_t> bytes, CloudDone done) {
    std::optional<CloudError> injected = std::move(failNext);
    failNext.reset();
    ++uploads;
    // mutable lets the closure move its bytes into the map; each closure is run once.
    pending_.push_back([this, injected, path, bytes = std::move(bytes), done = std::move(done)]() mutable {
        if (injected) return done(injected);
        if (auto refused = Refusal(path)) return done(refused);
        objects[path] = std::move(bytes);
        done(std::nullopt);
    });
}

void FakeStorageService::Download(const std::string& path, size_t maxBytes, CloudBytesDone done) {
    std::optional<CloudError> injected = std::move(failNext);
    failNext.reset();
    ++downloads;
    pending_.push_back([this, injected, path, maxBytes, done = std::move(done)] {
        if (injected) return done(injected, {});
        if (auto refused = Refusal(path)) return done(refused, {});
        auto it = objects.find(path);
        if (it == objects.end()) return done(StorageError(404), {});
        // Stored data of exactly maxBytes still passes.
        if (it->second.size() > maxBytes) return done(CloudError{false, "the stored save is too large", "", ""}, {});
        done(std::nullopt, it->second);
    });
}

void FakeStorageService::DeliverCompletions() {
    if (hold) return;
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& fn : ready) fn();
}

}  // namespace wexo::platform
