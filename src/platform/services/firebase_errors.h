#pragma once
// Turning the answers of a Firebase-compatible service into errors a player can read.
#include <string>
#include <string_view>

#include "platform/net/http_client.h"
#include "platform/services/cloud_services.h"

namespace wexo::platform {

// The service's error code of an answer such as {"error":{"code":400,"message":"EMAIL_EXISTS"}}, with any
// detail after " : " dropped; empty when the answer carries none.
std::string FirebaseErrorCode(std::string_view body);

// The readable cause of an account-service error code ("EMAIL_EXISTS" → "that e-mail address already has
// an account"); unknown codes are written out in lower case.
std::string ReadableAccountError(std::string_view code);

// The error of a request that got no usable answer (network, time-out, cancel).
CloudError TransportError(const net::HttpResponse& response, std::string_view service);

// The error of an account-service answer with an error status.
CloudError AccountServiceError(const net::HttpResponse& response);

// The error of a storage answer with an error status (404: nothing stored, 403: refused).
CloudError StorageServiceError(const net::HttpResponse& response);

}  // namespace wexo::platform
