#pragma once
// The side panel behind the game screen: the head with the headline, the
// volume switch and three buttons (leaderboards, statistics, invitations),
// and a body where the offer list lies and the statistics or invitation list
// slides up over it. Built once with the game view; refreshed on opening.
#include "engine/display/Group.hpp"
#include "engine/services/GameNetworkService.hpp"
#include "engine/widgets/Switch.hpp"
#include "game/app/views/viewKit.hpp"

#include <memory>

namespace vorpido {

class MoreList;
class MorePage;
class SettingsModel;
class GnHelper;
class Logger;
struct Variant;

// The pages of the panel's body. A page not given keeps its place empty.
struct MorePages {
    MorePage* adList = nullptr; // the offer list
    MoreList* invite = nullptr; // the friend invitations
    MoreList* statistic = nullptr;
};

// What the head's switch and buttons act on.
struct MoreActions {
    SettingsModel& settingsModel; // the saved volume, the game network's login
    GnHelper& gnHelper;           // the leaderboards
    Logger& logger;
    const Variant& variantModules; // the volume switch's sprite sheet
};

class More {
public:
    More(ViewKit kit, MoreActions actions, MorePages pages);

    // Builds the panel once, closed (hidden), and returns its group; applies
    // the saved volume.
    engine::GroupPtr init();
    // The offer list, the invitations, then the statistics.
    void refresh();
    // The volume switch's press, and the M key: the saved setting flips, and
    // the sound and the switch follow it.
    void toggleVolume();

    // Where the panel's group stood when built; the game view slides it back there.
    double originalX() const { return originalX_; }
    bool isVolumeSwitchOn() const { return volumeSwitch_ && volumeSwitch_->isOn(); }

private:
    void renderHead(engine::Group& group, double headCentreY);
    void newEmbossedText(engine::Group& group, const std::string& text, double x, double y);
    void renderVolumeSwitch(engine::Group& group);
    void renderButtons(engine::Group& group, double y);
    void renderBody(engine::Group& group, double headCentreY);
    void applyVolume();
    void openLeaderboards();
    void logAnswer(const engine::GameNetworkAnswer& answer);
    // Shows `list` and hides `other`, or hides `list` when it is in front.
    static void toggleList(MoreList* list, MoreList* other);

    ViewKit kit_;
    MoreActions actions_;
    MorePages pages_;
    engine::GroupPtr group_;
    double originalX_ = 0;
    std::shared_ptr<engine::Switch> volumeSwitch_;
};

} // namespace vorpido
