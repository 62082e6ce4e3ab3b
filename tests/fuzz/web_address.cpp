// Web addresses, query strings and service base addresses from settings,
// answers and redirects.
#include "engine/services/Endpoints.hpp"
#include "engine/services/web/QueryText.hpp"
#include "engine/services/web/WebAddress.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::bytesOf(data, size));
    if (const auto address = engine::parseWebAddress(text)) {
        engine::isLoopbackHttp(*address);
        // Only http and https are ever understood.
        if (address->scheme != "http" && address->scheme != "https") std::abort();
    }
    engine::isReachable(text);
    if (const auto endpoint = engine::Endpoint::parse(text)) endpoint->url("me/friends");
    if (const auto pairs = engine::decodeQuery(text)) {
        engine::queryValue(*pairs, "state");
        // Encoded again, the pairs decode to themselves.
        if (engine::decodeQuery(engine::encodeQuery(*pairs)) != pairs) std::abort();
    }
    return 0;
}
