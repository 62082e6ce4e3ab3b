/*
 * Accepts a base address only after checking its form and reach.
 */
#include "engine/services/Endpoints.hpp"

#include "engine/services/web/WebAddress.hpp"

namespace engine {

std::optional<Endpoint> Endpoint::parse(const std::string& base) {
    const auto address = parseWebAddress(base);
    if (!address || !isReachable(base) || address->target.find_first_of("?#") != std::string::npos) return std::nullopt;
    // Every trailing slash goes, so "/api//" and path "x" give "/api/x".
    std::string trimmed = base;
    while (trimmed.back() == '/') trimmed.pop_back();
    return Endpoint(std::move(trimmed));
}

} // namespace engine
