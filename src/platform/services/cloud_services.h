#pragma once
// The outside services of the cloud save: an e-mail and password account service and a file storage
// service. The game talks to these interfaces only; the real provider (cloud_provider.h) and the test
// doubles (cloud_doubles.h) sit behind them.
//
// Every request is asynchronous: it returns at once, and its completion runs later on the main thread,
// from DeliverCloudCompletions, which the frame loop calls once a frame. A completion never runs inside
// the call that started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/log.h"

namespace wexo::platform {

// Why a request failed. `message` is the failure itself; `cause` its inner cause in words a player can
// read ("that e-mail address already has an account"), empty when there is none.
struct CloudError {
    bool canceled = false;
    std::string message;
    std::string cause;
    std::string code;  // the service's own error code ("EMAIL_EXISTS"), when it sent one
};
// The cause when there is one, else the message.
std::string CloudErrorText(const CloudError& error);

// Success is nullopt.
using CloudDone = std::function<void(const std::optional<CloudError>&)>;
using CloudTokenDone = std::function<void(const std::optional<CloudError>&, const std::string& idToken)>;
using CloudBytesDone = std::function<void(const std::optional<CloudError>&, std::vector<uint8_t> bytes)>;

struct CloudUser {
    std::string userId;
    std::string email;
};

class AccountService {
public:
    virtual ~AccountService() = default;
    // False when the build names no project: then nothing is ever sent, and nobody can sign in.
    virtual bool IsConfigured() const = 0;
    // How much the service writes to the developer log.
    virtual void SetLogLevel(LogLevel level) = 0;
    // Whether the service can work on this device with its settings.
    virtual void CheckAvailability(CloudDone done) = 0;
    // The signed-in user; survives restarts of the game.
    virtual std::optional<CloudUser> CurrentUser() const = 0;
    virtual void SignIn(const std::string& email, const std::string& password, CloudDone done) = 0;
    // Creates the account and signs it in.
    virtual void CreateUser(const std::string& email, const std::string& password, CloudDone done) = 0;
    virtual void SendPasswordResetEmail(const std::string& email, CloudDone done) = 0;
    // Immediate.
    virtual void SignOut() = 0;
    // Deletes the signed-in account; the user is signed out when it succeeds.
    virtual void DeleteCurrentUser(CloudDone done) = 0;
    // A valid ID token of the signed-in user (refreshed when it has expired), for the storage service.
    virtual void GetIdToken(CloudTokenDone done) = 0;
    // Runs the completions that have arrived (part of DeliverCloudCompletions).
    virtual void DeliverCompletions() {}
};

class StorageService {
public:
    virtual ~StorageService() = default;
    virtual void Upload(const std::string& path, std::vector<uint8_t> bytes, CloudDone done) = 0;
    // Fails when nothing is stored at `path`, and when the stored bytes are more than `maxBytes`.
    virtual void Download(const std::string& path, size_t maxBytes, CloudBytesDone done) = 0;
    virtual void DeliverCompletions() {}
};

// The services the game uses; null until installed.
AccountService* InstalledAccountService();
StorageService* InstalledStorageService();
void InstallCloudServices(std::unique_ptr<AccountService> account, std::unique_ptr<StorageService> storage);
void UninstallCloudServices();

// Once a frame, on the main thread: the completions of the HTTP client and of the installed services.
void DeliverCloudCompletions();
// At quit: cancels every request, drops their completions and uninstalls the services.
void ShutdownCloudServices();

}  // namespace wexo::platform
