#pragma once
// The parts of a web address that decide where a request may go.
#include <optional>
#include <string>

namespace engine {

struct WebAddress {
    std::string scheme; // "http" or "https", lower case
    std::string host;   // lower case; an IPv6 host keeps its brackets
    int port = 0;       // 0 = the scheme's default
    std::string target; // path, query and fragment as written ("/" when empty)
};

// Only http and https addresses with a plain host (no user name, no odd
// characters) are understood; anything else is nullopt.
std::optional<WebAddress> parseWebAddress(const std::string& url);

// Plain http to 127.0.0.1: the only unencrypted address the game reaches,
// where the test servers and the sign-in listener live.
bool isLoopbackHttp(const WebAddress& address);

// Where the network clients may go, first hop or redirect: https anywhere
// (certificates verified), or http on 127.0.0.1.
bool isReachable(const std::string& url);

} // namespace engine
