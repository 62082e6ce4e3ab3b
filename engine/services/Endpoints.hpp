#pragma once
// The base addresses of the network services, read from the settings, never
// compiled in. A missing one means the service is not configured: it takes
// its failure path quietly and connects to nothing.
#include <optional>
#include <string>

namespace engine {

class Endpoint {
public:
    // nullopt unless `base` is https (any host) or http on 127.0.0.1, with
    // no query or fragment. A trailing '/' is dropped.
    static std::optional<Endpoint> parse(const std::string& base);

    const std::string& base() const { return base_; }
    // "{base}/{path}"; `path` is used as given.
    std::string url(const std::string& path) const { return base_ + '/' + path; }

private:
    explicit Endpoint(std::string base) : base_(std::move(base)) {}
    std::string base_;
};

struct ServiceEndpoints {
    std::optional<Endpoint> graph;      // the social network's graph API
    std::optional<Endpoint> microblog;  // the microblog's OAuth and REST API
    std::optional<Endpoint> promotions; // the promotions web service
};

} // namespace engine
