#include "platform/services/cloud_services.h"

#include "platform/net/http_client.h"

namespace wexo::platform {

namespace {
struct Installed {
    std::unique_ptr<AccountService> account;
    std::unique_ptr<StorageService> storage;
};
Installed& Services() {
    static Installed services;
    return services;
}
}  // namespace

std::string CloudErrorText(const CloudError& error) { return error.cause.empty() ? error.message : error.cause; }

AccountService* InstalledAccountService() { return Services().account.get(); }
StorageService* InstalledStorageService() { return Services().storage.get(); }

void InstallCloudServices(std::unique_ptr<AccountService> account, std::unique_ptr<StorageService> storage) {
    // The storage service may refer to the account service: it goes first.
    Services().storage = std::move(storage);
    Services().account = std::move(account);
}

void UninstallCloudServices() {
    Services().storage.reset();
    Services().account.reset();
}

void DeliverCloudCompletions() {
    net::DeliverHttpCompletions();
    if (auto* a = InstalledAccountService()) a->DeliverCompletions();
    if (auto* s = InstalledStorageService()) s->DeliverCompletions();
}

void ShutdownCloudServices() {
    // The services refer to the shared client: they go first.
    UninstallCloudServices();
    net::ShutdownHttp();
}

}  // namespace wexo::platform
