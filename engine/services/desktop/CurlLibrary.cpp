/*
 * Loads libcurl at run time and hands out its functions as a table of pointers. The first call to
 * either public function does the work and later calls return the same outcome, so a failed load
 * is not tried again.
 */
#include "engine/services/desktop/CurlLibrary.hpp"

#include "engine/services/desktop/SharedLibrary.hpp"

namespace engine {
namespace {

// Holds the library beside the pointers taken from it, so they stay valid as long as the table
// does.
struct Loaded {
    SharedLibrary library{"libcurl.so.4"}; // the soname of the headers' libcurl
    CurlLibrary functions;
    std::string error;
    bool ok = false;

    Loaded() {
        CurlLibrary& f = functions;
        decltype(&curl_global_init) globalInit = nullptr;
        // The chain stops at the first function that cannot be found. The types come from curl's
        // own headers, so calls through the table are checked like direct ones.
        ok = library.bind("curl_global_init", globalInit) && library.bind("curl_easy_init", f.easy_init) &&
             library.bind("curl_easy_setopt", f.easy_setopt) && library.bind("curl_easy_getinfo", f.easy_getinfo) &&
             library.bind("curl_easy_perform", f.easy_perform) && library.bind("curl_easy_cleanup", f.easy_cleanup) &&
             library.bind("curl_easy_strerror", f.easy_strerror) && library.bind("curl_slist_append", f.slist_append) &&
             library.bind("curl_slist_free_all", f.slist_free_all) && library.bind("curl_multi_init", f.multi_init) &&
             library.bind("curl_multi_add_handle", f.multi_add_handle) &&
             library.bind("curl_multi_remove_handle", f.multi_remove_handle) &&
             library.bind("curl_multi_perform", f.multi_perform) && library.bind("curl_multi_poll", f.multi_poll) &&
             library.bind("curl_multi_wakeup", f.multi_wakeup) &&
             library.bind("curl_multi_info_read", f.multi_info_read) &&
             library.bind("curl_multi_cleanup", f.multi_cleanup);
        error = library.error();
        // Once in the process, before any thread uses it, as libcurl asks.
        if (ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            ok = false;
            error = "libcurl cannot start";
        }
    }
};

// A local static is built once even when several threads arrive together.
const Loaded& loaded() {
    static const Loaded curl;
    return curl;
}

} // namespace

const CurlLibrary* loadCurl() { return loaded().ok ? &loaded().functions : nullptr; }

const std::string& curlLoadError() { return loaded().error; }

} // namespace engine
