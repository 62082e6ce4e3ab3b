#pragma once
// The invitation page of the More panel. Before the social network is
// connected it shows a login prompt; once connected, one scrolling list of
// the scores in this game ("Your Ranking") and the player's friends ("Calling
// All Friends") with tick boxes. Ticked friends are invited through the
// request dialog; each invited friend earns a free level of the cursor item
// and cannot be invited again for the cool-down. Loaded once per run.
#include "engine/display/Text.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "engine/widgets/TableView.hpp"
#include "game/app/components/more/inviteEntries.hpp"
#include "game/app/components/more/inviteRows.hpp"
#include "game/app/components/more/moreList.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vorpido {

class Game;

class Invite : public MoreList {
public:
    explicit Invite(Game& game);

    // Builds the page hidden, and starts loading when already connected.
    void renderList(engine::Group& parent) override;
    // Draws the login prompt the first time, then the rows, once they exist.
    void refresh() override;

    const std::vector<ScoreEntry>& scores() const { return scores_; }
    const std::vector<FriendEntry>& friends() const { return friends_; }
    bool isInviteButtonShown() const { return inviteButton_ && inviteButton_->isVisible; }

private:
    enum class Load { NotStarted, WaitingForScores, Answered };

    void renderLoginPrompt();
    static void fitBetween(engine::DisplayObject& picture, double textBottom, double buttonTop);
    void load();
    void onScores(const nlohmann::json& result);
    void fill();
    void renderRow(engine::TableRow& row);
    void onRowTap(engine::TableRow& row);
    void renderInviteButton();
    void showInviteButtonWhileTicked();
    void sendInvitations();
    void onInvited(const std::vector<std::string>& ids);

    Game& game_;
    InviteRows rows_;
    engine::Group* page_ = nullptr; // owned by the list's group
    double top_ = 0, height_ = 0;   // of the list's area
    Load load_ = Load::NotStarted;
    engine::GroupPtr loginPrompt_;
    std::shared_ptr<engine::TableView> list_;
    std::shared_ptr<engine::Text> pleaseWait_;
    std::shared_ptr<engine::ImageButton> inviteButton_;
    std::vector<ScoreEntry> scores_;
    std::vector<FriendEntry> friends_;
};

} // namespace vorpido
