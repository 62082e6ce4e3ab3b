#pragma once
// What hands a link to the desktop. DesktopSystem decides which links may go
// out; the opener only launches them, so tests can stand in for it.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when something on this computer handles links of `scheme`.
    virtual bool handlesScheme(const std::string& scheme) = 0;
    virtual bool open(const std::string& url) = 0;
};

// Launches xdg-open with an argument array (never through a shell) and does
// not wait for it.
std::unique_ptr<UrlOpener> makeXdgUrlOpener();

// For sessions without a desktop (headless runs): web links count as opened,
// no app is installed, nothing is launched. `opened` hears of every link, so
// a scripted session can play the browser.
std::unique_ptr<UrlOpener> makeOfflineUrlOpener(std::function<void(const std::string& url)> opened = {});

} // namespace engine
