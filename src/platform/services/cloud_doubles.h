#pragma once
// Test doubles of the account and storage services: accounts by e-mail and stored bytes by path, kept in
// memory; the same readable errors as the real provider; completions delivered from DeliverCompletions,
// as the real ones are; failures and held (still running) requests on demand; counters of what was asked.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/cloud_services.h"

namespace wexo::platform {

class FakeAccountService final : public AccountService {
public:
    struct Account {
        std::string password, userId;
    };
    bool configured = true;
    std::optional<CloudError> availabilityError;
    std::optional<CloudError> failNext;  // the next request fails with this instead
    bool hold = false;                   // completions wait until hold is cleared
    int requestsSent = 0;                // requests that would have reached a server
    LogLevel logLevel = LogLevel::Info;
    std::map<std::string, Account> accounts;  // by e-mail
    std::optional<CloudUser> signedIn;
    std::vector<std::string> resetMailsSent;

    // Adds an account (signed out) and answers its user id.
    std::string AddAccount(const std::string& email, const std::string& password);

    bool IsConfigured() const override { return configured; }
    void SetLogLevel(LogLevel level) override { logLevel = level; }
    void CheckAvailability(CloudDone done) override;
    std::optional<CloudUser> CurrentUser() const override { return signedIn; }
    void SignIn(const std::string& email, const std::string& password, CloudDone done) override;
    void CreateUser(const std::string& email, const std::string& password, CloudDone done) override;
    void SendPasswordResetEmail(const std::string& email, CloudDone done) override;
    void SignOut() override { signedIn.reset(); }
    void DeleteCurrentUser(CloudDone done) override;
    void GetIdToken(CloudTokenDone done) override;
    void DeliverCompletions() override;
    size_t pendingCount() const { return pending_.size(); }

private:
    // Runs `work` when delivered, unless `failNext` was set when the request was made.
    void Request(CloudDone done, std::function<std::optional<CloudError>()> work);
    std::vector<std::function<void()>> pending_;
    int nextUser_ = 0;
};

class FakeStorageService final : public StorageService {
public:
    explicit FakeStorageService(FakeAccountService& accounts) : accounts_(accounts) {}

    std::map<std::string, std::vector<uint8_t>> objects;  // by path
    std::optional<CloudError> failNext;
    bool hold = false;
    int uploads = 0, downloads = 0;

    // A path of the form "userdata/UID/..." may only be used by the signed-in user UID (else 403).
    void Upload(const std::string& path, std::vector<uint8_t> bytes, CloudDone done) override;
    void Download(const std::string& path, size_t maxBytes, CloudBytesDone done) override;
    void DeliverCompletions() override;
    size_t pendingCount() const { return pending_.size(); }

private:
    std::optional<CloudError> Refusal(const std::string& path) const;
    FakeAccountService& accounts_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace wexo::platform
