#pragma once
// One store-rating prompt: counts the requests to show it, shows a native
// alert every `askFrequency` requests, and keeps the player's answer and its
// count in a small JSON file in the documents directory.
#include <array>
#include <filesystem>
#include <string>

namespace engine {
class Alerts;
class SystemService;
} // namespace engine

namespace vorpido {

enum class Market { Apple = 1, Google = 2 };

// What the prompt's alert says; buttons in order: rate, later, never.
struct RatingAlert {
    std::string title;
    std::string caption;
    std::array<std::string, 3> buttons;
};

class RatingWrapper {
public:
    static constexpr int kDefaultAskFrequency = 10;

    struct Platform {
        engine::Alerts& alerts;
        engine::SystemService& system;
        std::filesystem::path documents;
    };

    // Loads the state file `fileName`.dat from the documents directory. An
    // askFrequency of 0 or less means none was given.
    RatingWrapper(Platform platform, std::string appID, Market market, int askFrequency, RatingAlert alert,
                  std::string fileName);
    ~RatingWrapper();
    RatingWrapper(const RatingWrapper&) = delete;
    RatingWrapper& operator=(const RatingWrapper&) = delete;

    // One request to show the prompt; rated or declined prompts ignore it.
    void askToRate();
    // Opens the game's store page; counts as rated even when it cannot open.
    void rate();
    void neverRate();
    // A file that cannot be written is skipped; the state stays in memory.
    void save() const;
    // A missing file, or a member that cannot be read, keeps what is in
    // memory; a file that cannot be read at all is kept aside first, or,
    // when it cannot be moved, never written over.
    void load();

    std::string storePage() const;
    std::filesystem::path stateFile() const;
    bool hasRated() const { return hasRated_; }
    bool canRate() const { return canRate_; }
    int currentCheckCount() const { return currentCheckCount_; }

private:
    void showAlert();

    Platform platform_;
    std::string fileName_;
    std::string appID_;
    Market market_;
    int askFrequency_;
    RatingAlert alert_;
    bool hasRated_ = false;
    bool canRate_ = true;
    int currentCheckCount_ = 0;
    int shownAlert_ = 0;        // the alert on screen, 0 when none
    bool keepsOffFile_ = false; // an unread file that could not be kept aside
};

} // namespace vorpido
