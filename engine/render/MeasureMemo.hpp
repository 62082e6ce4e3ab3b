#pragma once
// The last few text layouts measured, so a text measured again (the rising
// "+1" of every tap, the plain copy laid over a stroked one) is not laid out
// again. The least recently used layout makes room for a new one.
#include <compare>
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a layout depends on. It only views the texts: a look-up copies nothing,
// the memo keeps its own copies of what it remembers.
struct MeasureKey {
    std::string_view font;
    int pixelSize = 0;
    int boxPixels = 0; // 0 = no box
    std::string_view text;
    bool operator==(const MeasureKey&) const = default;
    // The text first: keys mostly share their font, a long path.
    std::strong_ordering operator<=>(const MeasureKey& other) const;
};

// Pixels of the laid-out lines at the key's pixel size.
struct MeasuredLines {
    int width = 0, height = 0;
};

class MeasureMemo {
public:
    explicit MeasureMemo(std::size_t capacity) : capacity_(capacity) {}

    std::optional<MeasuredLines> find(const MeasureKey& key);
    void remember(const MeasureKey& key, MeasuredLines lines);
    std::size_t size() const { return index_.size(); }

private:
    struct Remembered;
    using Recent = std::list<Remembered>; // most recently used first; nodes never move, so keys may view them
    using Index = std::map<MeasureKey, Recent::iterator>;
    struct Remembered {
        std::string font, text;
        int pixelSize, boxPixels;
        MeasuredLines lines;
        Index::iterator entry; // its own place in the index, so that making room looks nothing up
        MeasureKey key() const { return {font, pixelSize, boxPixels, text}; }
    };

    std::size_t capacity_;
    Recent recent_;
    Index index_;
};

} // namespace engine
