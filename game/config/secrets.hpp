#pragma once
// Secrets are never compiled in. They come from the user's secrets file
// ($XDG_CONFIG_HOME/vorpido/secrets.json, else ~/.config/vorpido/secrets.json)
// and from environment variables, which win. Nothing here may be logged,
// traced or shown.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vorpido {

struct Keys;

struct Secrets {
    // JSON pointer into the secrets file ("/TWITTER/SECRET") -> value.
    std::map<std::string, std::string> values;
};

struct SecretSources {
    std::optional<std::filesystem::path> file;
    // Like getenv: null when the variable is not set.
    std::function<const char*(const char*)> environment;
};

// The secrets file and environment of the user running the game.
SecretSources userSecretSources();
// A missing file is no error; an unreadable or malformed one is skipped with
// a note on stderr that names the file, never its content.
Secrets loadSecrets(const SecretSources& sources);
// Writes each provided secret into its key; a section the variant lacks stays absent.
void fillSecrets(Keys& keys, const Secrets& secrets);

} // namespace vorpido
