#include "game/support/I18n.hpp"

#include "game/config/Variant.hpp"

#include <stdexcept>

namespace vorpido {

I18n::I18n(const Variant& variant, std::string language) : variant_(variant), language_(std::move(language)) {}

void I18n::setTranslationFile(const std::string& name) {
    if (variant_.translationModule == name) {
        table_ = &variant_.translations();
        return;
    }
    for (const Variant& variant : builtInVariants()) {
        if (variant.translationModule == name) {
            table_ = &variant.translations();
            return;
        }
    }
    throw std::runtime_error("[I18n] translation file not found: " + name);
}

std::string I18n::t(const std::string& key) const {
    if (!table_) throw std::runtime_error("[I18n] translation file is not specified.");
    auto entry = table_->find(key);
    if (entry != table_->end()) {
        auto text = entry->second.find(language_);
        if (text != entry->second.end()) return text->second;
    }
    // Reached for an unknown key as well as for a key without this language; there is no fallback
    // language.
    throw std::runtime_error("[I18n] missing translation data: " + key + "." + language_);
}

std::string I18n::fill(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // With the argument 5, "%s of 100%%" becomes "5 of 100%". A %s beyond the last argument
        // vanishes, spare arguments are ignored, and other percent signs are copied as they are.
        // Inserted text is not searched again.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == '%')) {
            if (pattern[i + 1] == '%') text += '%';
            else if (next < arguments.size()) text += arguments[next++];
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

} // namespace vorpido
