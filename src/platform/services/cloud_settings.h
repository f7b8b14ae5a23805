#pragma once
// Where the account and storage services live: the data asset Online/CloudSettings.json, so a mod folder
// can point the game at a project of its own. A build that names no project sends nothing anywhere.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wexo::platform {

struct CloudSettings {
    std::string apiKey;
    std::string projectId;
    std::string storageBucket;
    std::string authEndpoint;     // e.g. https://identitytoolkit.googleapis.com
    std::string tokenEndpoint;    // e.g. https://securetoken.googleapis.com
    std::string storageEndpoint;  // e.g. https://firebasestorage.googleapis.com
    std::string supportAddress;   // shown when the services cannot work on this device
    std::string privacyPolicyAddress;  // the policy a player agrees to at sign-up

    // Missing or mistyped keys stay empty.
    static CloudSettings FromJson(const nlohmann::ordered_json& json);

    // Whether a project is named at all (API key and project id).
    bool NamesProject() const { return !apiKey.empty() && !projectId.empty(); }
    // Why the settings cannot be used (an empty or refused address, no bucket), or nothing when they can.
    std::optional<std::string> Problem() const;
};

}  // namespace wexo::platform
