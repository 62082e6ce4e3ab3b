#pragma once
// The player's browser in a scripted session: a GET that follows redirects,
// every hop on http://127.0.0.1 (the test servers and the game's sign-in
// listener), so a session never reaches beyond this computer.
#include <string>

namespace engine {

struct BrowsedPage {
    bool fetched = false; // false: refused or failed; `error` says why
    int status = 0;       // the last page's HTTP status
    std::string error;
};

BrowsedPage browseLoopback(const std::string& url);

} // namespace engine
