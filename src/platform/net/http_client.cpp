/*
 * Holds one shared client, created on first use; delivery and shutdown look at the same slot but
 * skip an empty one, so neither creates a client just to use it.
 */
#include "platform/net/http_client.h"

namespace wexo::platform::net {

namespace {
std::unique_ptr<HttpClient>& Shared() {
    static std::unique_ptr<HttpClient> client;
    return client;
}
}  // namespace

HttpClient& DefaultHttpClient() {
    auto& client = Shared();
    if (!client) client = CreateHttpClient();
    return *client;
}

void DeliverHttpCompletions() {
    if (auto& client = Shared()) client->DeliverCompletions();
}

void ShutdownHttp() {
    if (auto& client = Shared()) {
        client->Shutdown();
        client.reset();
    }
}

}  // namespace wexo::platform::net
