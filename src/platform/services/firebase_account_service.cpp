/*
 * Signs players in over HTTP, keeps the session in a file and hands out ID tokens, refreshing them
 * when they run out. Calls that need the network go through Post, whose callback passes on either
 * an error or a JSON object; outcomes known at once wait in later_ for DeliverCompletions. Adopt
 * and ForgetSession are where a session starts and ends while running, and LoadSession restores
 * one at start. Each ending raises session_, which lets late answers notice that they belong to an
 * earlier sign-in.
 */
#include "platform/services/firebase_account_service.h"

#include <chrono>

#include "platform/net/http_url.h"
#include "platform/services/files.h"
#include "platform/services/firebase_errors.h"

namespace wexo::platform {

using nlohmann::json;

namespace {
// 65,536 bytes, handed to the HTTP client as the response limit of every request made here.
constexpr size_t kMaxAnswerBytes = 64 * 1024;
constexpr const char* kNotSetUp = "online accounts are not set up in this build";

// Codes of the token service meaning the stored sign-in is dead for good.
bool EndsSession(const std::string& code) {
    // Compared with the error code of a failed refresh. A failure without a code, such as a lost
    // connection, matches none of these and so keeps the session.
    return code == "INVALID_REFRESH_TOKEN" || code == "TOKEN_EXPIRED" || code == "USER_NOT_FOUND" ||
           code == "USER_DISABLED" || code == "INVALID_GRANT_TYPE";
}

// A missing key and a value that is not a string both give an empty string, which callers treat as
// absent.
std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Expiry times come as text ("3600").
double Seconds(const json& j, const char* key) {
    // A number is taken as it is and "3600" is converted. A missing key, another type or text that
    // stod rejects falls back to an hour, so an odd lifetime does not fail the sign-in.
    auto it = j.find(key);
    if (it == j.end()) return 3600;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        try {
            return std::stod(it->get<std::string>());
        } catch (...) {
        }
    }
    return 3600;
}
}  // namespace

FirebaseAccountService::FirebaseAccountService(CloudSettings settings, net::HttpClient& http,
                                               std::filesystem::path sessionFile, std::function<double()> clock)
    : settings_(std::move(settings)), http_(http), sessionFile_(std::move(sessionFile)), clock_(std::move(clock)) {
    // Needs settings_ and sessionFile_ to be set already. Without a project the stored file is not
    // even looked at.
    if (IsConfigured()) LoadSession();
}

// The steady clock has no meaning across restarts, which is enough here because expiry times are
// kept in memory and not saved.
double FirebaseAccountService::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Only the informational lines depend on the log level; the warnings in this class are logged
// directly.
void FirebaseAccountService::Info(const std::string& line) const {
    if (logLevel_ == LogLevel::Info) LogInfo(line);
}

// Used for outcomes known at once, so that a completion does not run inside the call that asked
// for it.
void FirebaseAccountService::Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }

// Sets the message alone. With no cause, CloudErrorText shows this message, and with no code
// EndsSession does not match.
void FirebaseAccountService::FailLater(CloudDone done, std::string message) {
    Later([done = std::move(done), message = std::move(message)] {
        CloudError e;
        e.message = message;
        done(e);
    });
}

void FirebaseAccountService::DeliverCompletions() {
    // Completions may call Later again. Emptying the queue first leaves such additions for the
    // next delivery and keeps the loop's vector unchanged.
    auto ready = std::move(later_);
    later_.clear();
    for (auto& fn : ready) fn();
}

void FirebaseAccountService::CheckAvailability(CloudDone done) {
    // Nothing needs installing on a device; what can be wrong is the build's own settings.
    if (!IsConfigured()) {
        // A build without a project counts as available; the sign-in calls then fail with
        // kNotSetUp.
        Later([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (auto problem = settings_.Problem()) {
        FailLater(std::move(done), "the account settings cannot be used: " + *problem);
        return;
    }
    Later([done = std::move(done)] { done(std::nullopt); });
}

std::optional<CloudUser> FirebaseAccountService::CurrentUser() const { return user_; }

void FirebaseAccountService::Post(const std::string& url, std::string body, const char* contentType, JsonDone done) {
    net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", contentType}};
    request.body.assign(body.begin(), body.end());
    request.timeoutSeconds = timeoutSeconds_;
    request.maxResponseBytes = kMaxAnswerBytes;
    // Held weakly so that the callback can tell whether the service still exists. If it does not,
    // the callback returns before using this, and done is not run.
    std::weak_ptr<bool> alive = alive_;
    // The URL carries the API key in its query, so the log line gets this form instead.
    std::string where = net::WithoutQuery(url);
    http_.Send(std::move(request), [this, alive, where, done = std::move(done)](const net::HttpResponse& r) {
        if (alive.expired()) return;
        if (!r.answered()) {
            LogWarningF("Account service: {} got no answer: {}", where, r.failureText);
            done(TransportError(r, "account service"), json());
            return;
        }
        if (!r.ok()) {
            CloudError e = AccountServiceError(r);
            LogWarningF("Account service: {}", e.message);
            done(e, json());
            return;
        }
        // With exceptions turned off, bad JSON yields a discarded value, which fails the object
        // test below just as an array or a number would.
        json answer = json::parse(r.text(), nullptr, false);
        if (!answer.is_object()) {
            CloudError e;
            e.message = "the account service sent an answer that could not be read";
            done(e, json());
            return;
        }
        done(std::nullopt, answer);
    });
}

void FirebaseAccountService::PostAccounts(const char* operation, const json& body, JsonDone done) {
    // For signUp the result is the authEndpoint followed by /v1/accounts:signUp?key= and the
    // encoded key. The encoding keeps characters such as & from splitting the query.
    std::string url = settings_.authEndpoint + "/v1/accounts:" + operation + "?key=" + net::PercentEncode(settings_.apiKey);
    Post(url, body.dump(), "application/json", std::move(done));
}

// Shared by SignIn and CreateUser, which differ only in the operation name. Both answers carry a
// full sign-in, so a new account is signed in without a second request.
void FirebaseAccountService::SignInWith(const char* operation, const std::string& email, const std::string& password,
                                        CloudDone done) {
    if (!IsConfigured()) return FailLater(std::move(done), kNotSetUp);
    if (auto problem = settings_.Problem()) return FailLater(std::move(done), "the account settings cannot be used: " + *problem);
    json body = {{"email", email}, {"password", password}, {"returnSecureToken", true}};
    PostAccounts(operation, body, [this, done = std::move(done)](const std::optional<CloudError>& error, const json& answer) {
        if (error) return done(error);
        std::string userId = Text(answer, "localId"), idToken = Text(answer, "idToken"),
                    refreshToken = Text(answer, "refreshToken");
        // All three are required: without the refresh token the session could not outlive its
        // first ID token. The current session is left alone until this check has passed.
        if (userId.empty() || idToken.empty() || refreshToken.empty()) {
            CloudError e;
            e.message = "the account service's answer lacks the sign-in";
            return done(e);
        }
        // The address stored is the one in the answer, not the one typed, and it may be empty.
        Adopt(userId, Text(answer, "email"), idToken, refreshToken, Seconds(answer, "expiresIn"));
        done(std::nullopt);
    });
}

void FirebaseAccountService::SignIn(const std::string& email, const std::string& password, CloudDone done) {
    SignInWith("signInWithPassword", email, password, std::move(done));
}

void FirebaseAccountService::CreateUser(const std::string& email, const std::string& password, CloudDone done) {
    SignInWith("signUp", email, password, std::move(done));
}

void FirebaseAccountService::SendPasswordResetEmail(const std::string& email, CloudDone done) {
    if (!IsConfigured()) return FailLater(std::move(done), kNotSetUp);
    if (auto problem = settings_.Problem()) return FailLater(std::move(done), "the account settings cannot be used: " + *problem);
    json body = {{"requestType", "PASSWORD_RESET"}, {"email", email}};
    // No session is needed or changed, and the content of a successful answer is ignored.
    PostAccounts("sendOobCode", body, [done = std::move(done)](const std::optional<CloudError>& error, const json&) { done(error); });
}

// Sends nothing to the service. ForgetSession also runs when nobody is signed in, which is
// harmless.
void FirebaseAccountService::SignOut() {
    if (user_) Info("Account service: signed out");
    ForgetSession();
}

void FirebaseAccountService::DeleteCurrentUser(CloudDone done) {
    if (!user_) return FailLater(std::move(done), "nobody is signed in");
    // Two answers are awaited from here on, and the player may sign out or in as someone else
    // meanwhile. The remembered number keeps a late answer from ending that newer session.
    uint64_t session = session_;
    GetIdToken([this, session, done = std::move(done)](const std::optional<CloudError>& error, const std::string& token) {
        if (error) return done(error);
        PostAccounts("delete", json{{"idToken", token}},
                     [this, session, done](const std::optional<CloudError>& error, const json&) {
                         // An account that is already gone is signed out as well.
                         bool gone = !error || error->code == "USER_NOT_FOUND";
                         // When the service says USER_NOT_FOUND the session ends here, yet done
                         // still receives that error.
                         if (gone && session == session_) {
                             Info("Account service: account deleted");
                             ForgetSession();
                         }
                         done(error);
                     });
    });
}

// Answers from the cached token while it is valid; otherwise the caller joins tokenWaiters_.
// However many callers wait, one refresh serves them all.
void FirebaseAccountService::GetIdToken(CloudTokenDone done) {
    if (!user_) {
        Later([done = std::move(done)] {
            CloudError e;
            e.message = "nobody is signed in";
            done(e, "");
        });
        return;
    }
    // idToken_ is empty after a restart, so the first call then always refreshes.
    if (!idToken_.empty() && Now() < idTokenExpiry_) {
        Later([done = std::move(done), token = idToken_] { done(std::nullopt, token); });
        return;
    }
    tokenWaiters_.push_back(std::move(done));
    if (!refreshing_) Refresh();
}

void FirebaseAccountService::Refresh() {
    refreshing_ = true;
    uint64_t session = session_;
    std::string url = settings_.tokenEndpoint + "/v1/token?key=" + net::PercentEncode(settings_.apiKey);
    // The body is form data, where a bare + or & in the token would change its meaning, hence the
    // encoding.
    std::string form = "grant_type=refresh_token&refresh_token=" + net::PercentEncode(refreshToken_);
    Post(url, std::move(form), "application/x-www-form-urlencoded",
         [this, session](const std::optional<CloudError>& error, const json& answer) {
             // refreshing_ is left untouched here because it may now describe a refresh of the
             // newer session.
             if (session != session_) return;  // signed out or in again meanwhile; that session's waiters are gone
             refreshing_ = false;
             // The waiters are taken out before ForgetSession can run below, so they receive the
             // real failure and not the cancellation it gives to those still listed.
             auto waiters = std::move(tokenWaiters_);
             tokenWaiters_.clear();
             std::optional<CloudError> failure = error;
             std::string token = failure ? "" : Text(answer, "id_token");
             if (!failure && token.empty()) {
                 // An answer without a token has no error code, so it fails the waiters but keeps
                 // the stored sign-in.
                 failure = CloudError{false, "the token service's answer lacks the token", "", ""};
             }
             if (failure) {
                 // A dead stored sign-in is forgotten; a network failure keeps it for the next try.
                 if (EndsSession(failure->code)) {
                     LogWarning("Account service: the stored sign-in is no longer valid; signed out");
                     ForgetSession();
                 }
                 for (auto& w : waiters) w(failure, "");
                 return;
             }
             idToken_ = token;
             // The token counts as expired kExpiryMarginSeconds early, so that it does not run out
             // on its way to the service. With "3600" it is reused for 3600 seconds less that
             // margin.
             idTokenExpiry_ = Now() + Seconds(answer, "expires_in") - kExpiryMarginSeconds;
             // The file is rewritten only when the service hands out a different refresh token;
             // the ID token is not stored, so an ordinary refresh needs no write.
             if (std::string fresh = Text(answer, "refresh_token"); !fresh.empty() && fresh != refreshToken_) {
                 refreshToken_ = fresh;
                 SaveSession();
             }
             for (auto& w : waiters) w(std::nullopt, idToken_);
         });
}

void FirebaseAccountService::Adopt(const std::string& userId, const std::string& email, const std::string& idToken,
                                   const std::string& refreshToken, double expiresIn) {
    // Has to come first, since it clears the very fields set below and deletes the file. For the
    // same reason the arguments must not refer to this object's own members.
    ForgetSession();
    user_ = CloudUser{userId, email};
    idToken_ = idToken;
    refreshToken_ = refreshToken;
    idTokenExpiry_ = Now() + expiresIn - kExpiryMarginSeconds;
    SaveSession();
    Info("Account service: signed in as user " + userId);
}

void FirebaseAccountService::ForgetSession() {
    // Makes the answers still under way for the old session recognisable as stale in Refresh and
    // DeleteCurrentUser.
    ++session_;
    // Waiting token requests of the old session fail now rather than never.
    auto waiters = std::move(tokenWaiters_);
    tokenWaiters_.clear();
    // Without this the next session would wait for a refresh whose answer is going to be ignored.
    refreshing_ = false;
    for (auto& w : waiters)
        Later([w = std::move(w)] { w(CloudError{true, "the sign-in changed", "", ""}, ""); });
    user_.reset();
    idToken_.clear();
    refreshToken_.clear();
    idTokenExpiry_ = 0;
    std::error_code ec;
    // The error_code form does not throw, and a file that is already absent is not an error, so
    // signing out twice logs nothing.
    std::filesystem::remove(sessionFile_, ec);
    if (ec) LogWarningF("Account service: could not delete {}: {}", sessionFile_.string(), ec.message());
}

// Restores the user and the refresh token without any request. Whether the service still accepts
// them shows at the first token refresh.
void FirebaseAccountService::LoadSession() {
    std::error_code ec;
    if (sessionFile_.empty() || !std::filesystem::exists(sessionFile_, ec)) return;
    auto bytes = ReadFileBytes(sessionFile_);
    if (!bytes) {
        LogWarningF("Account service: could not read {}: {}", sessionFile_.string(), bytes.error());
        return;
    }
    json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    // The project must match because a refresh token is of use only to the project that issued it.
    // Damaged JSON is not an object and ends here too.
    if (!j.is_object() || Text(j, "projectId") != settings_.projectId || Text(j, "userId").empty() ||
        Text(j, "refreshToken").empty()) {
        LogInfo("Account service: the stored sign-in belongs to another project or is damaged; signed out");
        return;
    }
    // Only its owner may read it, even when someone widened the rights meanwhile.
    std::filesystem::permissions(sessionFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    user_ = CloudUser{Text(j, "userId"), Text(j, "email")};
    refreshToken_ = Text(j, "refreshToken");
    Info("Account service: still signed in as user " + user_->userId);
}

// Holds only what a restart needs; the ID token is left out because it can be fetched again. A
// failed write is logged and the player stays signed in for this run.
void FirebaseAccountService::SaveSession() const {
    if (sessionFile_.empty() || !user_) return;
    json j = {{"projectId", settings_.projectId}, {"userId", user_->userId}, {"email", user_->email},
              {"refreshToken", refreshToken_}};
    std::string text = j.dump();
    std::vector<uint8_t> bytes(text.begin(), text.end());
    std::error_code ec;
    // The error is not examined: if the folder is really missing, the write below fails and is
    // logged.
    std::filesystem::create_directories(sessionFile_.parent_path(), ec);
    if (auto written = WriteFileAtomically(sessionFile_, bytes, FileAccess::OwnerOnly); !written)
        LogWarningF("Account service: could not keep the sign-in in {}: {}", sessionFile_.string(), written.error());
}

}  // namespace wexo::platform
