/*
 * Splits an address into scheme, host, port and target, and decides from them whether a request
 * may go there. parseWebAddress ends the authority at the first '/', '?' or '#', takes the port
 * off it, then checks what is left as the host. isReachable builds on that result, so an address
 * that fails to parse is not reachable.
 */
#include "engine/services/web/WebAddress.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isHostName(const std::string& host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
    return !host.empty() && std::all_of(host.begin(), host.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

std::optional<int> portNumber(const std::string& text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars stops at the first character it can't use, so the end check turns down "80a",
    // while the range check turns down "0" and "-1".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

std::optional<WebAddress> parseWebAddress(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    WebAddress address;
    address.scheme = lowered(url.substr(0, schemeEnd));
    if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
    const auto authorityStart = schemeEnd + 3;
    const auto authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const auto portStart = authority.rfind(':');
    // A colon with a ']' after it belongs to an IPv6 host: "[::1]" has no port, "[::1]:8080" has
    // port 8080.
    if (portStart != std::string::npos && authority.find(']', portStart) == std::string::npos) {
        const auto port = portNumber(authority.substr(portStart + 1));
        if (!port) return std::nullopt;
        address.port = *port;
        authority.resize(portStart);
    }
    address.host = lowered(authority);
    if (!isHostName(address.host)) return std::nullopt;
    address.target = authorityEnd < url.size() ? url.substr(authorityEnd) : "/";
    if (address.target.front() != '/') address.target.insert(0, "/");
    // Spaces, control characters and non-ASCII bytes must already be percent-encoded in the
    // target.
    const bool printable = std::all_of(address.target.begin(), address.target.end(),
                                       [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '\\'; });
    if (!printable) return std::nullopt;
    return address;
}

// The host is compared as text, so "localhost" and "[::1]" don't match.
bool isLoopbackHttp(const WebAddress& address) { return address.scheme == "http" && address.host == "127.0.0.1"; }

bool isReachable(const std::string& url) {
    const auto address = parseWebAddress(url);
    return address && (address->scheme == "https" || isLoopbackHttp(*address));
}

} // namespace engine
