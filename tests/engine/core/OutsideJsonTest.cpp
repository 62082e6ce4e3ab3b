#include "engine/core/OutsideJson.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string nested(int levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

struct NestingCase {
    const char* name;
    std::string text;
    bool accepted;
};

TEST(OutsideJson, TakesDocumentsUpToTheNestingLimitAndRefusesDeeperOrBrokenOnes) {
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i < kJsonNestingLimit + 1; ++i) text += R"({"a":)";
        return text + "1" + std::string(kJsonNestingLimit + 1, '}');
    }();
    const NestingCase cases[] = {
        {"arrays at the limit", nested(kJsonNestingLimit), true},
        {"arrays one deeper", nested(kJsonNestingLimit + 1), false},
        {"objects one deeper", objects, false},
        {"half a million levels", nested(500'000), false},
        {"an endless opening", std::string(1 << 20, '['), false},
        {"brackets inside a string", R"({"a":")" + std::string(1000, '[') + R"("})", true},
        {"an escaped quote keeps the string open", R"(["\"[[[[", 1])", true},
        {"not JSON", "<html>", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOutsideJson(c.text).has_value(), c.accepted) << c.name;
}

TEST(OutsideJson, WritesInvalidUtf8AsReplacementCharacters) {
    EXPECT_EQ(jsonText(nlohmann::json("a\xff")), "\"a\xef\xbf\xbd\"");
}

} // namespace
} // namespace engine
