#pragma once
// The demo program run as a harness runs it: headless with a script in a
// fresh directory of its own, with what it printed and its exit status.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace demosession {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
    std::vector<nlohmann::json> states() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DemoSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names carry slashes
        // The process id keeps runs of the same test in other checkouts apart.
        dir = fs::path(::testing::TempDir()) / ("enginedemo-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path writeScript(const std::string& text) {
        fs::path file = dir / "session.txt";
        std::ofstream(file) << text;
        return file;
    }
    // `prefix` goes before the program (environment changes, a pipe).
    Outcome launch(const std::string& arguments, const std::string& prefix = "") {
        const std::string command = prefix + " '" ENGINE_DEMO_BINARY "' " + arguments + " >'" + (dir / "out").string() +
                                    "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "out"), readFile(dir / "err")};
    }
    Outcome play(const std::string& script, const std::string& options = "") {
        return launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" +
                      writeScript(script).string() + "' " + options);
    }

    fs::path dir;
};

} // namespace demosession
