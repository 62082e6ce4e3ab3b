#include "engine/services/desktop/ServiceSettings.hpp"

#include "ScratchDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

using Variables = std::map<std::string, std::string>;

// One row of the table: the inputs first, then the expected outcome. An absent graph or promotions
// address means that the service must stay unconfigured.
struct SettingsCase {
    const char* name;
    const char* file; // nullptr: no file
    Variables environment;
    std::optional<std::string> graph, promotions;
    std::string token;
    // This is compared as a prefix, so a note may go on with details such as the file's path.
    const char* note; // what standard error hears, "" for nothing
};

const ServiceVariables kVariables{.graphUrl = "TEST_GRAPH_URL",
                                  .graphToken = "TEST_GRAPH_TOKEN",
                                  .microblogUrl = "TEST_MICROBLOG_URL",
                                  .promotionsUrl = "TEST_PROMOTIONS_URL",
                                  .houseAds = "TEST_HOUSE_ADS"};

std::optional<std::string> baseOf(const std::optional<Endpoint>& endpoint) {
    return endpoint ? std::optional(endpoint->base()) : std::nullopt;
}

TEST(ServiceSettings, EnvironmentWinsOverTheFileAndBadValuesAreSkipped) {
    const std::string tooDeep =
        R"({"GRAPH_TOKEN": "deep", "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::vector<SettingsCase> cases{
        {"nothing anywhere: nothing configured", nullptr, {}, std::nullopt, std::nullopt, "", ""},
        {"from the file",
         R"({"GRAPH_URL": "https://graph.example.test/v2", "GRAPH_TOKEN": "file-token"})",
         {},
         "https://graph.example.test/v2",
         std::nullopt,
         "file-token",
         ""},
        {"the environment wins, an empty variable does not",
         R"({"GRAPH_URL": "https://graph.example.test", "PROMOTIONS_URL": "https://promo.example.test"})",
         {{"TEST_GRAPH_URL", "http://127.0.0.1:8123/"}, {"TEST_PROMOTIONS_URL", ""}},
         "http://127.0.0.1:8123",
         "https://promo.example.test",
         "",
         ""},
        {"plain http elsewhere than 127.0.0.1 is not used",
         nullptr,
         {{"TEST_GRAPH_URL", "http://graph.example.test"}},
         std::nullopt,
         std::nullopt,
         "",
         "ignoring GRAPH_URL"},
        {"not a web address",
         nullptr,
         {{"TEST_PROMOTIONS_URL", "ftp://127.0.0.1/x"}},
         std::nullopt,
         std::nullopt,
         "",
         "ignoring PROMOTIONS_URL"},
        {"an address with a query is not a base",
         nullptr,
         {{"TEST_GRAPH_URL", "https://graph.example.test/?a=1"}},
         std::nullopt,
         std::nullopt,
         "",
         "ignoring GRAPH_URL"},
        {"a value that is not a text",
         R"({"GRAPH_URL": 42, "GRAPH_TOKEN": "kept"})",
         {},
         std::nullopt,
         std::nullopt,
         "kept",
         "ignoring GRAPH_URL in"},
        {"a malformed file",
         R"({"GRAPH_URL": "https://graph.example.test")",
         {{"TEST_GRAPH_TOKEN", "env-token"}},
         std::nullopt,
         std::nullopt,
         "env-token",
         "ignoring malformed settings file"},
        {"a file that is not an object",
         R"(["https://graph.example.test"])",
         {},
         std::nullopt,
         std::nullopt,
         "",
         "ignoring malformed settings file"},
        {"a file nested too deep",
         tooDeep.c_str(),
         {},
         std::nullopt,
         std::nullopt,
         "",
         "ignoring malformed settings file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDirectory scratch;
        if (c.file) std::ofstream(scratch / "settings.json") << c.file;
        SettingsSource source{scratch / "settings.json", kVariables, [&c](const std::string& variable) {
                                  const auto found = c.environment.find(variable);
                                  return found == c.environment.end() ? std::nullopt : std::optional(found->second);
                              }};
        std::ostringstream notes;
        const ServiceSettings settings = readServiceSettings(source, notes);
        EXPECT_EQ(baseOf(settings.endpoints.graph), c.graph);
        EXPECT_EQ(baseOf(settings.endpoints.promotions), c.promotions);
        EXPECT_EQ(baseOf(settings.endpoints.microblog), std::nullopt);
        EXPECT_EQ(settings.graphToken, c.token);
        const std::string noted = notes.str();
        if (*c.note) {
            EXPECT_THAT(noted, ::testing::StartsWith(c.note));
            EXPECT_EQ(std::count(noted.begin(), noted.end(), '\n'), 1) << noted;
        } else {
            EXPECT_EQ(noted, "");
        }
        for (const char* secret : {"file-token", "env-token", "kept"})
            EXPECT_THAT(noted, ::testing::Not(::testing::HasSubstr(secret)));
    }
}

TEST(ServiceSettings, HouseAdsAreOnUnlessTurnedOff) {
    const std::vector<std::tuple<const char*, Variables, bool, const char*>> cases{
        {nullptr, {}, true, ""},
        {R"({"HOUSE_ADS": "off"})", {}, false, ""},
        {R"({"HOUSE_ADS": "off"})", {{"TEST_HOUSE_ADS", "on"}}, true, ""},
        {R"({"HOUSE_ADS": "no"})", {}, true, "ignoring HOUSE_ADS"},
    };
    for (const auto& [file, environment, houseAds, note] : cases) {
        SCOPED_TRACE(file ? file : "no file");
        testing::ScratchDirectory scratch;
        if (file) std::ofstream(scratch / "settings.json") << file;
        // A named reference: clang cannot capture a structured binding.
        const Variables& variables = environment;
        SettingsSource source{scratch / "settings.json", kVariables, [&variables](const std::string& variable) {
                                  const auto found = variables.find(variable);
                                  return found == variables.end() ? std::nullopt : std::optional(found->second);
                              }};
        std::ostringstream notes;
        EXPECT_EQ(readServiceSettings(source, notes).houseAds, houseAds);
        EXPECT_THAT(notes.str(), ::testing::StartsWith(note));
    }
}

TEST(ServiceSettings, ASettingsPathThatIsNoFileIsSkippedWithANote) {
    testing::ScratchDirectory scratch;
    std::filesystem::create_directories(scratch / "settings.json");
    std::ostringstream notes;
    const ServiceSettings settings = readServiceSettings({scratch / "settings.json", kVariables, {}}, notes);
    EXPECT_FALSE(settings.endpoints.graph);
    EXPECT_THAT(notes.str(), ::testing::HasSubstr("not a readable file"));
}

} // namespace
} // namespace engine
