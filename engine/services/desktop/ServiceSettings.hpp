#pragma once
// The settings of the desktop network services. Each one is a key of the
// settings file (one JSON object of texts) and an environment variable, which
// wins over the key:
//   GRAPH_URL, GRAPH_TOKEN, MICROBLOG_URL, PROMOTIONS_URL, HOUSE_ADS ("on" or "off")
// An empty or missing value leaves the setting unset.
#include "engine/services/Endpoints.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

struct ServiceSettings {
    ServiceEndpoints endpoints;
    std::string graphToken; // a secret: never logged, traced or shown
    bool houseAds = true;   // the desktop's own ads in place of ad networks
};

// The environment variables of those keys, named whole by the program (so a
// search for a variable finds where it is given); an empty name reads none.
struct ServiceVariables {
    std::string graphUrl, graphToken, microblogUrl, promotionsUrl, houseAds;
};

struct SettingsSource {
    std::optional<std::filesystem::path> file;
    ServiceVariables variables;
    // Like getenv; nullopt when the variable is not set.
    std::function<std::optional<std::string>(const std::string& variable)> environment;
};

// A missing file is fine. A file that is not a regular file, is malformed,
// or holds a value that is not a text is skipped with one line on `notes`;
// so is an address that is neither https nor http on 127.0.0.1. Values are
// never printed.
ServiceSettings readServiceSettings(const SettingsSource& source, std::ostream& notes);

} // namespace engine
