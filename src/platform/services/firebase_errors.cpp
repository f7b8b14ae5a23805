/*
 * Turns failed HTTP answers into CloudError values. FirebaseErrorCode pulls a short code out of
 * the JSON body and ReadableAccountError maps it to a sentence; AccountServiceError joins both
 * with the HTTP status. Storage errors are built from the status alone, and requests without an
 * answer go through TransportError. In each error, message says what failed, while cause says why
 * and stays empty when nothing more is known.
 */
#include "platform/services/firebase_errors.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace wexo::platform {

namespace {

struct Readable {
    const char* code;
    const char* text;
};

// The codes the identity service answers with, in words.
constexpr Readable kAccountErrors[] = {
    {"EMAIL_EXISTS", "that e-mail address already has an account"},
    {"EMAIL_NOT_FOUND", "there is no account with that e-mail address"},
    {"INVALID_PASSWORD", "the password is wrong"},
    {"INVALID_LOGIN_CREDENTIALS", "the e-mail address or the password is wrong"},
    {"INVALID_EMAIL", "that is not a valid e-mail address"},
    {"MISSING_EMAIL", "please enter an e-mail address"},
    {"MISSING_PASSWORD", "please enter a password"},
    {"WEAK_PASSWORD", "the password is too weak (at least 6 characters)"},
    {"USER_DISABLED", "this account has been disabled"},
    {"USER_NOT_FOUND", "this account no longer exists"},
    {"TOO_MANY_ATTEMPTS_TRY_LATER", "too many attempts; please try again later"},
    {"OPERATION_NOT_ALLOWED", "e-mail sign-in is not enabled for this game's project"},
    {"INVALID_ID_TOKEN", "your sign-in has expired; please sign in again"},
    {"TOKEN_EXPIRED", "your sign-in has expired; please sign in again"},
    {"INVALID_REFRESH_TOKEN", "your sign-in has expired; please sign in again"},
    {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "for your safety, please sign out, sign in again and retry"},
    {"PROJECT_NOT_FOUND", "the game's account settings name a project that does not exist"},
};

// Writes an unlisted code as words, so QUOTA_EXCEEDED becomes "quota exceeded". The cast to
// unsigned char is needed because std::tolower is undefined for negative values other than EOF.
std::string Lowered(std::string_view code) {
    std::string out(code);
    for (char& c : out) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string FirebaseErrorCode(std::string_view body) {
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which fails
    // the object test, so an HTML error page ends as an empty code.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return "";
    auto error = json.find("error");
    if (error == json.end() || !error->is_object()) return "";
    auto message = error->find("message");
    if (message == error->end() || !message->is_string()) return "";
    std::string code = message->get<std::string>();
    // Without a separator, find gives npos and substr keeps the whole text; "WEAK_PASSWORD : too
    // short" becomes WEAK_PASSWORD, which the table can match exactly.
    return code.substr(0, code.find(" : "));
}

std::string ReadableAccountError(std::string_view code) {
    for (const auto& r : kAccountErrors)
        if (code == r.code) return r.text;
    // This error can arrive as a sentence rather than a code, so only its start is compared.
    if (code.rfind("API key not valid", 0) == 0 || code == "API_KEY_INVALID")
        return "the game's account settings are not valid (API key)";
    if (code.empty()) return "";
    // Codes are upper-case words joined by underscores; anything else is shown as the service wrote it.
    bool isCode = std::all_of(code.begin(), code.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || c == '_'; });
    return isCode ? Lowered(code) : std::string(code);
}

CloudError TransportError(const net::HttpResponse& response, std::string_view service) {
    CloudError e;
    e.canceled = response.failure == net::HttpFailure::Canceled;
    e.message = e.canceled ? "the request was canceled" : "could not reach the " + std::string(service);
    // A canceled request gets no cause; failureText is passed on for the other failures.
    if (!e.canceled) e.cause = response.failureText;
    return e;
}

CloudError AccountServiceError(const net::HttpResponse& response) {
    CloudError e;
    std::string code = FirebaseErrorCode(response.text());
    e.message = "the account service refused the request (HTTP " + std::to_string(response.status) +
                (code.empty() ? "" : ", " + code) + ")";
    e.cause = ReadableAccountError(code);
    e.code = code;
    // A 503 with no readable code gets this general cause, while a 400 without one keeps its cause
    // empty. Text found for a code is not overwritten.
    if (e.cause.empty() && response.status >= 500) e.cause = "the account service has a problem; please try again later";
    return e;
}

CloudError StorageServiceError(const net::HttpResponse& response) {
    CloudError e;
    e.message = "the storage service refused the request (HTTP " + std::to_string(response.status) + ")";
    switch (response.status) {
        case 404: e.cause = "no save is stored for this account yet"; break;
        case 401: e.cause = "your sign-in has expired; please sign in again"; break;
        case 403: e.cause = "the storage service refused access to this save"; break;
        default:
            // Other statuses below 500, such as 429, leave cause empty.
            if (response.status >= 500) e.cause = "the storage service has a problem; please try again later";
            break;
    }
    return e;
}

}  // namespace wexo::platform
