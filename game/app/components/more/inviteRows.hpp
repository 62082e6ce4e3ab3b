#pragma once
// How the invitation page draws its rows: the section headers, a score row
// (picture, name, score in production per second) and a friend row (masked
// picture, first name, the two rewards or the wait, the tick).
#include "engine/display/Group.hpp"
#include "game/app/components/more/inviteEntries.hpp"
#include "game/app/views/viewKit.hpp"

#include <functional>
#include <string>

namespace vorpido {

class NetworkImage;
class FacebookWrapper;
class RewardHelper;

class InviteRows {
public:
    static constexpr double kHeaderHeight = 42, kRowHeight = 60;
    static constexpr const char* kTickName = "invite.tick";

    InviteRows(ViewKit kit, NetworkImage& networkImage, const FacebookWrapper& facebookWrapper,
               const RewardHelper& rewardHelper)
        : kit_(kit), networkImage_(networkImage), facebookWrapper_(facebookWrapper), rewardHelper_(rewardHelper) {}

    // `onClose`, when set, gives the header a close button.
    void renderHeader(engine::Group& view, const std::string& title, std::function<void()> onClose);
    void renderScore(engine::Group& view, const ScoreEntry& entry);
    void renderFriend(engine::Group& view, const FriendEntry& person);
    // Shows or hides the tick of a drawn friend row.
    static void showTick(engine::Group& view, bool shown);

private:
    void newBox(engine::Group& view);
    void newPicture(engine::Group& view, const std::string& userId, bool masked);
    // An outlined text whose left edge is at `left`, shrunk to `room` if wider.
    void newName(engine::Group& view, const std::string& text, double left, double y, double room);
    engine::GroupPtr newOutlined(engine::Group& view, const std::string& text, double size, bool yellow);
    // "VALUE [icon]: LABEL", the label beginning at the labels' column.
    void newRewardLine(engine::Group& view, const std::string& value, const std::string& icon, double iconSize,
                       const std::string& label, bool yellowLabel, double y);
    std::string image(const std::string& file) const;

    ViewKit kit_;
    NetworkImage& networkImage_;
    const FacebookWrapper& facebookWrapper_;
    const RewardHelper& rewardHelper_;
};

} // namespace vorpido
