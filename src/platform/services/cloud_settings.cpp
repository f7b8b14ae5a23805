/*
 * Turns JSON into service settings and tells whether they can be used. Reading reports no fault:
 * what is missing becomes an empty field, and Problem later names the first obstacle it meets.
 */
#include "platform/services/cloud_settings.h"

#include "platform/net/http_url.h"

namespace wexo::platform {

CloudSettings CloudSettings::FromJson(const nlohmann::ordered_json& json) {
    CloudSettings s;
    auto text = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Anything but an object gives settings with every field empty, so NamesProject is false.
    if (!json.is_object()) return s;
    s.apiKey = text("apiKey");
    s.projectId = text("projectId");
    s.storageBucket = text("storageBucket");
    // Request paths such as /v1/token are appended to these addresses, so a closing slash left in
    // place would be doubled.
    s.authEndpoint = text("authEndpoint");
    s.tokenEndpoint = text("tokenEndpoint");
    s.storageEndpoint = text("storageEndpoint");
    s.supportAddress = text("supportAddress");
    s.privacyPolicyAddress = text("privacyPolicyAddress");
    // "https://host/" and "https://host" mean the same.
    for (std::string* e : {&s.authEndpoint, &s.tokenEndpoint, &s.storageEndpoint})
        while (!e->empty() && e->back() == '/') e->pop_back();
    return s;
}

std::optional<std::string> CloudSettings::Problem() const {
    if (!NamesProject()) return "no project is named in Online/CloudSettings.json";
    if (storageBucket.empty()) return "Online/CloudSettings.json names no storageBucket";
    const std::pair<const char*, const std::string*> endpoints[] = {
        {"authEndpoint", &authEndpoint}, {"tokenEndpoint", &tokenEndpoint}, {"storageEndpoint", &storageEndpoint}};
    // The loop stops at the first refused address, so a second bad one shows up only after the
    // first is corrected.
    for (const auto& [name, value] : endpoints) {
        std::string why;
        if (!net::IsPermittedUrl(*value, &why)) return std::string(name) + " \"" + *value + "\": " + why;
    }
    return std::nullopt;
}

}  // namespace wexo::platform
