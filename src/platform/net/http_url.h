#pragma once
// The parts of a web address the client checks, and the encodings the account services need.
#include <optional>
#include <string>
#include <string_view>

namespace wexo::platform::net {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without the brackets of an IPv6 literal
    int port = 0;        // 0 when none is written
};

// Nothing when the text is not an absolute http(s) address with a host (user names in addresses are
// refused too: they hide where a request really goes).
std::optional<UrlParts> ParseUrl(std::string_view url);

// localhost, 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);

// Whether the client may send to `url`: https anywhere, http only to a loopback host. `why` says what is
// wrong otherwise.
bool IsPermittedUrl(std::string_view url, std::string* why = nullptr);

// Percent-encoding of everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the text is one
// path segment or one query value ("userdata/u1/x" becomes "userdata%2Fu1%2Fx").
std::string PercentEncode(std::string_view text);

// The address without its query (for log lines: queries carry keys).
std::string WithoutQuery(std::string_view url);

}  // namespace wexo::platform::net
