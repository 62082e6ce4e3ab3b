#pragma once
// The player's best score per leaderboard, kept in one JSON object in a file
// ({"CATEGORY": best, ...}). A missing file starts empty; one that cannot be
// read (malformed, too big, a folder, a FIFO) is kept aside and starts empty,
// or, when it cannot be moved, is left alone and never written over. Only
// a new best is written, at the next flush (at the latest when the scores go
// away), through a synced temporary file, so a crash never leaves half a file
// behind.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class BestScores {
public:
    explicit BestScores(std::filesystem::path file);
    ~BestScores();
    BestScores(const BestScores&) = delete;
    BestScores& operator=(const BestScores&) = delete;

    // Keeps `value` when it beats the stored best; returns the best after it.
    double submit(const std::string& category, double value);
    std::optional<double> best(const std::string& category) const;
    const std::map<std::string, double>& all() const { return best_; }
    // Writes the file when a best changed since the last write.
    void flush();
    bool hasUnwrittenBest() const { return unwritten_; }

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    std::map<std::string, double> best_;
    bool unwritten_ = false;
    bool keepsOffFile_ = false; // an unread file that could not be kept aside
};

} // namespace engine
