#pragma once
// A card over the dimmed screen, in the display's system layer: a title,
// rows of a label on the left and a value on the right, and a Close button
// named NAME.close. Whoever owns it closes it on the keys it chooses.
#include "engine/display/Display.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ListCardRow {
    std::string label, value;
};

class ListCard {
public:
    ListCard(Display& display, std::string name);
    ~ListCard();
    ListCard(const ListCard&) = delete;
    ListCard& operator=(const ListCard&) = delete;

    // Replaces a card already open; `onClose` runs when its button closes it.
    void open(const std::string& title, const std::vector<ListCardRow>& rows, std::function<void()> onClose = {});
    void close();
    bool isOpen() const { return view_ != nullptr; }

private:
    Display& display_;
    std::string name_;
    GroupPtr view_;
};

} // namespace engine
