#include "game/app/components/more/moreList.hpp"

#include "game/support/Utility.hpp"

namespace vorpido {
namespace {
constexpr double kHiddenBelow = 1000, kSlideMs = 200;
} // namespace

MoreList::MoreList(engine::Display& display, engine::Transitions& transitions)
    : display_(display), transitions_(transitions) {}

engine::Group& MoreList::newListGroup(engine::Group& parent) {
    group_ = display_.newGroup(&parent);
    group_->y = kHiddenBelow;
    return *group_;
}

void MoreList::newBacking(engine::Group& page, double width, double top, double height, Utility& utility) {
    auto backing = display_.newRect(&page, width / 2, top + height / 2, width, height);
    backing->fill = kBodyColor;
    utility.registerDummyListener(*backing);
}

void MoreList::showList() {
    isShowingList_ = true;
    slideTo(0);
}

void MoreList::hideList() {
    isShowingList_ = false;
    slideTo(kHiddenBelow);
}

// A slide replaces one still running, so the last call decides where the page ends.
void MoreList::slideTo(double y) {
    if (!group_) return;
    engine::TweenParams params;
    params.y = y;
    params.time = kSlideMs;
    slide_ = transitions_.to(group_, params);
}

} // namespace vorpido
