#pragma once
// A page of the More panel that slides up over the offer list: built hidden
// 1000 units down, shown at its place and hidden again with 200 ms slides.
// The statistics list is one; the invitation list is the other.
#include "engine/animation/Transitions.hpp"
#include "engine/display/Display.hpp"

namespace vorpido {

class Utility;

class MoreList {
public:
    // The colour of the panel's body, behind the offer list.
    static constexpr engine::Color kBodyColor{0.8f, 0.8f, 0.8f, 1};

    virtual ~MoreList() = default;
    MoreList(const MoreList&) = delete;
    MoreList& operator=(const MoreList&) = delete;

    // Builds the page into the panel's group, hidden.
    virtual void renderList(engine::Group& parent) = 0;
    // Brings what the page shows up to date; the panel calls it on opening.
    virtual void refresh() = 0;

    void showList();
    void hideList();
    bool isShowingList() const { return isShowingList_; }

protected:
    MoreList(engine::Display& display, engine::Transitions& transitions);
    // The page's group in `parent`, moved down out of sight.
    engine::Group& newListGroup(engine::Group& parent);
    // The page's backing from `top` down `height`, in the panel's body colour:
    // where the page has no row it covers the offer list beneath, and it keeps
    // every touch from it.
    void newBacking(engine::Group& page, double width, double top, double height, Utility& utility);

    engine::Display& display_;

private:
    void slideTo(double y);

    engine::Transitions& transitions_;
    engine::GroupPtr group_;
    engine::Subscription slide_; // a new slide replaces the one running
    bool isShowingList_ = false;
};

} // namespace vorpido
