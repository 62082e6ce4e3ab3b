#pragma once
// Translation lookup in the variant's table, by key and current language.
#include "game/support/TranslationTable.hpp"
#include "game/support/format.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace vorpido {

struct Variant;

class I18n {
public:
    I18n(const Variant& variant, std::string language);

    const std::string& getLanguage() const { return language_; }
    void setLanguage(std::string code) { language_ = std::move(code); }

    // Makes the named table current ("app/assets/vorp/i18n/translations").
    // Throws std::runtime_error for a name no variant knows.
    void setTranslationFile(const std::string& name);

    // The text of `key`; with arguments, each "%s" takes the next one.
    // Throws std::runtime_error for no table, or no text for the language.
    std::string t(const std::string& key) const;
    template <class... Args>
    requires(sizeof...(Args) > 0) std::string t(const std::string& key, const Args&... args)
    const { return fill(t(key), {argumentText(args)...}); }

private:
    template <class T>
    static std::string argumentText(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) return format::numberText(static_cast<double>(value));
        else return std::string(value);
    }
    static std::string fill(const std::string& pattern, const std::vector<std::string>& arguments);

    const Variant& variant_;
    std::string language_; // the device's preferred language until start-up sets one
    const TranslationTable* table_ = nullptr;
};

} // namespace vorpido
