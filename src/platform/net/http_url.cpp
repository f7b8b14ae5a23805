/*
 * Splits a web address into scheme, host and port and decides from them whether a request may go
 * out. IsPermittedUrl runs ParseUrl first and, for plain http, passes the host to IsLoopbackHost,
 * which relies on the lower case and stripped brackets ParseUrl produces. No names are resolved
 * and no state is kept, so the verdict rests on the text alone.
 */
#include "platform/net/http_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wexo::platform::net {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, sep));
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    for (char c : authority)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '\\') return std::nullopt;
    std::string_view portText;
    // An IPv6 host needs brackets because its own colons would be taken for the port's: "[::1]:80"
    // gives ::1 and 80.
    if (authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.host = Lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        auto colon = authority.find(':');
        parts.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (parts.host.empty()) return std::nullopt;
    // An empty port, as in "localhost:", is accepted and stays 0.
    if (!portText.empty()) {
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), parts.port);
        if (ec != std::errc() || end != portText.data() + portText.size() || parts.port <= 0 || parts.port > 65535)
            return std::nullopt;
    }
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.a.b.c, written as four decimal numbers.
    int numbers = 0, value = -1;
    bool first127 = false;
    for (size_t i = 0; i <= host.size(); ++i) {
        // The loop runs one step past the end to close the last number like the others. A value of
        // -1 means no digit yet, so "127..1" fails here; "127.1" fails at the end with two
        // numbers.
        if (i == host.size() || host[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (numbers == 0) first127 = value == 127;
            ++numbers;
            value = -1;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(host[i]))) return false;
        value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
        // Checked at each digit, so a long run of digits cannot overflow value.
        if (value > 255) return false;
    }
    return numbers == 4 && first127;
}

bool IsPermittedUrl(std::string_view url, std::string* why) {
    auto parts = ParseUrl(url);
    if (!parts) {
        if (why) *why = "not a valid web address";
        return false;
    }
    if (parts->scheme == "http" && !IsLoopbackHost(parts->host)) {
        if (why) *why = "plain http is only allowed to this computer; use https";
        return false;
    }
    return true;
}

std::string PercentEncode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so bytes above 127 index kHex correctly: C3 becomes %C3. A % is encoded too, so
    // encoding twice turns %2F into %252F.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Cuts a fragment as well; without either mark the whole address is returned.
std::string WithoutQuery(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

}  // namespace wexo::platform::net
