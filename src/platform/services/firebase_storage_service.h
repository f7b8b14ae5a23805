#pragma once
// The storage service on a Firebase-compatible storage service, by its REST interface: upload with
// POST .../o?name=PATH, download with GET .../o/PATH?alt=media, each with the signed-in user's ID token.
#include <memory>

#include "platform/net/http_client.h"
#include "platform/services/cloud_services.h"
#include "platform/services/cloud_settings.h"

namespace wexo::platform {

class FirebaseStorageService final : public StorageService {
public:
    FirebaseStorageService(CloudSettings settings, net::HttpClient& http, AccountService& accounts);

    void Upload(const std::string& path, std::vector<uint8_t> bytes, CloudDone done) override;
    void Download(const std::string& path, size_t maxBytes, CloudBytesDone done) override;
    void DeliverCompletions() override;

    // How long one request may take (tests shorten it).
    void SetRequestTimeout(double seconds) { timeoutSeconds_ = seconds; }
    static constexpr double kRequestTimeoutSeconds = 60;

private:
    std::string ObjectsUrl() const;
    void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }

    CloudSettings settings_;
    double timeoutSeconds_ = kRequestTimeoutSeconds;
    net::HttpClient& http_;
    AccountService& accounts_;
    std::vector<std::function<void()>> later_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wexo::platform
