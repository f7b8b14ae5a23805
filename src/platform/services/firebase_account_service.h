#pragma once
// The account service on a Firebase-compatible identity service, by its REST interface (sign-up, sign-in,
// password-reset mail, delete, token refresh). The sign-in survives restarts through a session file in the
// data folder that only its owner may read; it holds the refresh token, never the password, and is deleted
// at sign-out and when the account is deleted. ID tokens are refreshed when they expire.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/http_client.h"
#include "platform/services/cloud_services.h"
#include "platform/services/cloud_settings.h"

namespace wexo::platform {

class FirebaseAccountService final : public AccountService {
public:
    // `clock` gives seconds on a steady clock (for token expiry); the system's steady clock when empty.
    FirebaseAccountService(CloudSettings settings, net::HttpClient& http, std::filesystem::path sessionFile,
                           std::function<double()> clock = {});

    bool IsConfigured() const override { return settings_.NamesProject(); }
    void SetLogLevel(LogLevel level) override { logLevel_ = level; }
    void CheckAvailability(CloudDone done) override;
    std::optional<CloudUser> CurrentUser() const override;
    void SignIn(const std::string& email, const std::string& password, CloudDone done) override;
    void CreateUser(const std::string& email, const std::string& password, CloudDone done) override;
    void SendPasswordResetEmail(const std::string& email, CloudDone done) override;
    void SignOut() override;
    void DeleteCurrentUser(CloudDone done) override;
    void GetIdToken(CloudTokenDone done) override;
    void DeliverCompletions() override;

    // How long one request may take (tests shorten it).
    void SetRequestTimeout(double seconds) { timeoutSeconds_ = seconds; }
    static constexpr double kRequestTimeoutSeconds = 30;
    // A token this close to its expiry is refreshed before use.
    static constexpr double kExpiryMarginSeconds = 60;

private:
    using JsonDone = std::function<void(const std::optional<CloudError>&, const nlohmann::json&)>;
    void Later(std::function<void()> fn);
    void FailLater(CloudDone done, std::string message);
    void Post(const std::string& url, std::string body, const char* contentType, JsonDone done);
    void PostAccounts(const char* operation, const nlohmann::json& body, JsonDone done);
    void SignInWith(const char* operation, const std::string& email, const std::string& password, CloudDone done);
    void Refresh();
    void Adopt(const std::string& userId, const std::string& email, const std::string& idToken,
               const std::string& refreshToken, double expiresIn);
    void ForgetSession();
    void LoadSession();
    void SaveSession() const;
    double Now() const;
    void Info(const std::string& line) const;

    CloudSettings settings_;
    double timeoutSeconds_ = kRequestTimeoutSeconds;
    net::HttpClient& http_;
    std::filesystem::path sessionFile_;
    std::function<double()> clock_;
    LogLevel logLevel_ = LogLevel::Info;

    std::optional<CloudUser> user_;
    std::string idToken_, refreshToken_;
    double idTokenExpiry_ = 0;
    uint64_t session_ = 0;  // changes with every sign-in and sign-out, so late answers of an old one are dropped
    bool refreshing_ = false;
    std::vector<CloudTokenDone> tokenWaiters_;
    std::vector<std::function<void()>> later_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wexo::platform
