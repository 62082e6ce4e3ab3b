/*
 * Finds the user's secrets and copies them into the keys. One table, secretSlots(), drives both
 * halves: loadSecrets() uses it to look up each value in the environment and then in the file, and
 * fillSecrets() uses it to assign what was found. The JSON pointer of a slot is the shared key
 * between them, so a new secret needs only a new slot.
 */
#include "game/config/secrets.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"
#include "game/config/keys.hpp"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

namespace vorpido {
namespace {

// 1 << 20 is 1,048,576 bytes, the size limit handed to the file reader.
constexpr std::size_t kLargestFile = 1 << 20;

struct SecretSlot {
    std::string pointer;  // where it sits in secrets.json
    std::string variable; // the environment variable that overrides it
    std::function<void(Keys&, const std::string&)> assign;
};

// A secret of one platform's entry, e.g. /AD/CHARTBOOST/Android/APPSIGNATURE.
template <class T>
SecretSlot platformSlot(const std::string& section, const std::string& platform, const std::string& field,
                        const std::string& variable, Keys::PerPlatform<T>& (*select)(Keys&), std::string T::*member) {
    // Uses find() rather than indexing, which would create the platform's entry and make an absent
    // section look present. The captures are copies because the slot outlives this call's
    // arguments.
    return {"/" + section + "/" + platform + "/" + field, variable, [=](Keys& keys, const std::string& value) {
                auto entry = select(keys).find(platform);
                if (entry != select(keys).end()) entry->second.*member = value;
            }};
}

std::vector<SecretSlot> secretSlots() {
    std::vector<SecretSlot> slots{
        {"/TWITTER/SECRET", "VORPIDO_TWITTER_SECRET",
         [](Keys& keys, const std::string& value) { keys.TWITTER.SECRET = value; }},
    };
    // The suffix completes the variable name: "iPhone OS" with "_IOS" gives
    // VORPIDO_CHARTBOOST_APPSIGNATURE_IOS, while the JSON pointer keeps the platform name as it
    // is.
    const std::pair<std::string, std::string> platforms[] = {{"Android", "_ANDROID"}, {"iPhone OS", "_IOS"}};
    for (const auto& [platform, suffix] : platforms) {
        // The leading plus turns each lambda into a plain function pointer; platformSlot() could
        // not deduce T from the lambda type itself.
        slots.push_back(platformSlot(
            "GAMEANALYTICS", platform, "SECRETKEY", "VORPIDO_GAMEANALYTICS_SECRETKEY" + suffix,
            +[](Keys & keys) -> auto& { return keys.GAMEANALYTICS; }, &Keys::GameAnalytics::SECRETKEY));
        slots.push_back(platformSlot(
            "AD/CHARTBOOST", platform, "APPSIGNATURE", "VORPIDO_CHARTBOOST_APPSIGNATURE" + suffix,
            +[](Keys & keys) -> auto& { return keys.AD.CHARTBOOST; }, &Keys::Chartboost::APPSIGNATURE));
        slots.push_back(platformSlot(
            "AD/APPLIFT", platform, "SECURITYTOKEN", "VORPIDO_APPLIFT_SECURITYTOKEN" + suffix,
            +[](Keys & keys) -> auto& { return keys.AD.APPLIFT; }, &Keys::Applift::SECURITYTOKEN));
        slots.push_back(platformSlot(
            "AD/APPLIFT", platform, "REPORTTOKEN", "VORPIDO_APPLIFT_REPORTTOKEN" + suffix,
            +[](Keys & keys) -> auto& { return keys.AD.APPLIFT; }, &Keys::Applift::REPORTTOKEN));
    }
    return slots;
}

// A missing file is the usual case; anything else that is not a JSON object
// is skipped with one line, and the game starts without its secrets.
std::optional<nlohmann::json> readSecretsFile(const std::filesystem::path& path) {
    const engine::FileRead read = engine::readRegularFile(path, kLargestFile);
    if (read.outcome == engine::FileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome == engine::FileRead::Outcome::Refused) {
        std::clog << "vorpido: skipping " << read.problem << '\n';
        return std::nullopt;
    }
    auto parsed = engine::parseOutsideJson(read.contents);
    // Valid JSON such as an array or a bare string is turned down too, since the slots look up
    // named members.
    if (!parsed || !parsed->is_object()) {
        std::clog << "vorpido: ignoring malformed secrets file " << path.string() << '\n';
        return std::nullopt;
    }
    return parsed;
}

} // namespace

SecretSources userSecretSources() {
    SecretSources sources;
    sources.environment = [](const char* name) { return std::getenv(name); };
    // A variable that is set but empty counts as unset, so the search moves on to HOME. With
    // neither usable, file stays empty and only the environment is consulted.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        sources.file = std::filesystem::path(config) / "vorpido" / "secrets.json";
    else if (const char* home = std::getenv("HOME"); home && *home)
        sources.file = std::filesystem::path(home) / ".config" / "vorpido" / "secrets.json";
    return sources;
}

Secrets loadSecrets(const SecretSources& sources) {
    Secrets secrets;
    std::optional<nlohmann::json> file;
    if (sources.file) file = readSecretsFile(*sources.file);
    for (const SecretSlot& slot : secretSlots()) {
        const char* fromEnvironment = sources.environment ? sources.environment(slot.variable.c_str()) : nullptr;
        // An empty variable does not override: the file's value is then used. The text is copied
        // into the map at once, so the pointer from getenv is not kept.
        if (fromEnvironment && *fromEnvironment) {
            secrets.values[slot.pointer] = fromEnvironment;
            continue;
        }
        if (!file) continue;
        const nlohmann::json::json_pointer pointer(slot.pointer);
        // contains() must come first, because indexing this non-const JSON by pointer would insert
        // a missing value as null. Values that are not strings are passed over.
        if (file->contains(pointer) && (*file)[pointer].is_string())
            secrets.values[slot.pointer] = (*file)[pointer].get<std::string>();
    }
    return secrets;
}

// A slot without a loaded value leaves its key as the variant set it.
void fillSecrets(Keys& keys, const Secrets& secrets) {
    for (const SecretSlot& slot : secretSlots()) {
        auto value = secrets.values.find(slot.pointer);
        if (value != secrets.values.end()) slot.assign(keys, value->second);
    }
}

} // namespace vorpido
