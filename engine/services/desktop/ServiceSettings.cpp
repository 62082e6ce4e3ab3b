#include "engine/services/desktop/ServiceSettings.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::size_t kLargestSettingsFile = 1 << 20;

std::optional<nlohmann::json> readSettingsFile(const std::filesystem::path& file, std::ostream& notes) {
    const FileRead read = readRegularFile(file, kLargestSettingsFile);
    if (read.outcome == FileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome == FileRead::Outcome::Refused) {
        notes << "ignoring settings file " << file.string() << ": not a readable file of settings\n";
        return std::nullopt;
    }
    auto parsed = parseOutsideJson(read.contents);
    if (!parsed || !parsed->is_object()) {
        notes << "ignoring malformed settings file " << file.string() << '\n';
        return std::nullopt;
    }
    return parsed;
}

class SettingLookup {
public:
    SettingLookup(const SettingsSource& source, std::ostream& notes) : source_(source), notes_(notes) {
        if (source.file) file_ = readSettingsFile(*source.file, notes);
    }

    std::optional<std::string> text(const std::string& name, const std::string& variable) {
        if (source_.environment && !variable.empty()) {
            if (auto value = source_.environment(variable); value && !value->empty()) return value;
        }
        if (!file_ || !file_->contains(name)) return std::nullopt;
        const nlohmann::json& value = (*file_)[name];
        if (!value.is_string()) {
            notes_ << "ignoring " << name << " in " << source_.file->string() << ": not a text\n";
            return std::nullopt;
        }
        if (value.get_ref<const std::string&>().empty()) return std::nullopt;
        return value.get<std::string>();
    }

    std::optional<Endpoint> endpoint(const std::string& name, const std::string& variable) {
        const auto base = text(name, variable);
        if (!base) return std::nullopt;
        auto endpoint = Endpoint::parse(*base);
        if (!endpoint) notes_ << "ignoring " << name << ": only https addresses, or http on 127.0.0.1, are used\n";
        return endpoint;
    }

private:
    const SettingsSource& source_;
    std::ostream& notes_;
    std::optional<nlohmann::json> file_;
};

} // namespace

ServiceSettings readServiceSettings(const SettingsSource& source, std::ostream& notes) {
    SettingLookup lookup(source, notes);
    const ServiceVariables& variables = source.variables;
    ServiceSettings settings;
    settings.endpoints.graph = lookup.endpoint("GRAPH_URL", variables.graphUrl);
    settings.endpoints.microblog = lookup.endpoint("MICROBLOG_URL", variables.microblogUrl);
    settings.endpoints.promotions = lookup.endpoint("PROMOTIONS_URL", variables.promotionsUrl);
    settings.graphToken = lookup.text("GRAPH_TOKEN", variables.graphToken).value_or("");
    if (const auto houseAds = lookup.text("HOUSE_ADS", variables.houseAds)) {
        if (*houseAds == "off") settings.houseAds = false;
        else if (*houseAds != "on") notes << "ignoring HOUSE_ADS: it is \"on\" or \"off\"\n";
    }
    return settings;
}

} // namespace engine
