#pragma once
// The settings of the desktop network services. Each one is an environment
// variable PREFIX + NAME, which wins over the key NAME of the settings file
// (one JSON object of texts):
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

struct SettingsSource {
    std::optional<std::filesystem::path> file;
    std::string variablePrefix;
    // Like getenv; nullopt when the variable is not set.
    std::function<std::optional<std::string>(const std::string& variable)> environment;
};

// A missing file is fine. A file that is not a regular file, is malformed,
// or holds a value that is not a text is skipped with one line on `notes`;
// so is an address that is neither https nor http on 127.0.0.1. Values are
// never printed.
ServiceSettings readServiceSettings(const SettingsSource& source, std::ostream& notes);

} // namespace engine
