/*
 * Builds the account and storage services from the settings asset and installs them as a pair,
 * once. Later calls return early as soon as an account service is found, so changed settings are
 * not picked up by calling again.
 */
#include "online/cloud_setup.h"

#include <memory>

#include "platform/assets/asset_store.h"
#include "platform/net/http_client.h"
#include "platform/services/cloud_services.h"
#include "platform/services/firebase_account_service.h"
#include "platform/services/firebase_storage_service.h"
#include "platform/services/log.h"
#include "progress/save_system.h"

namespace wexo::online {

using namespace wexo::platform;

CloudSettings LoadCloudSettings() {
    auto json = AssetStore::Get().LoadJson("Online/CloudSettings");
    if (!json) {
        LogWarning("Online/CloudSettings.json is missing: online accounts are off");
        return {};
    }
    return CloudSettings::FromJson(*json);
}

std::filesystem::path SessionFilePath() { return progress::SaveSystem::SaveFolder() / "account_session.json"; }

void EnsureCloudServices() {
    if (InstalledAccountService()) return;
    CloudSettings settings = LoadCloudSettings();
    // Only logs: the services are still created and installed, so callers find a provider either
    // way.
    if (!settings.NamesProject()) LogInfo("Online accounts are not set up in this build: nothing is sent anywhere");
    auto accounts = std::make_unique<FirebaseAccountService>(settings, net::DefaultHttpClient(), SessionFilePath());
    // Storage takes a reference to the account service, so accounts comes first. Moving the
    // unique_ptr below does not move the object it refers to.
    auto storage = std::make_unique<FirebaseStorageService>(settings, net::DefaultHttpClient(), *accounts);
    InstallCloudServices(std::move(accounts), std::move(storage));
}

}  // namespace wexo::online
