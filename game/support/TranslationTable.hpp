#pragma once
#include <map>
#include <string>

namespace vorpido {

// Translation key -> language code ("en", "ja") -> text.
using TranslationTable = std::map<std::string, std::map<std::string, std::string>>;

} // namespace vorpido
