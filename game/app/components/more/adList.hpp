#pragma once
// The offer list, the base page of the More panel's body: ways to earn food
// outside the game in up to three sections. Social actions (share a feed post,
// like the maker's page), the maker's other games not yet taken up, and one
// promotion fetched once per run. A rewarded row grants its prize a moment
// after the tap, announces it and leaves the list; prizes follow the current
// production each time the rows are drawn.
#include "engine/core/Subscription.hpp"
#include "engine/widgets/TableView.hpp"
#include "game/app/components/more/adRow.hpp"
#include "game/app/components/more/adRowView.hpp"
#include "game/app/components/more/morePage.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorpido {

class Game;
struct AdObjectRecord;

class AdList : public MorePage {
public:
    explicit AdList(Game& game);

    void render(engine::Group& parent) override;
    // Draws every row again, so the prizes follow the production.
    void refresh() override;

    // The rows in the list's order, headers included.
    std::vector<AdRow> rows() const;
    // What the row's prize line shows now; none for a row without one.
    std::optional<double> prizeOf(const AdRow& row) const;
    std::string titleOf(const AdRow& row) const;

private:
    void addRow(AdRowKind kind, OfferRow offer = {}, PromotionRow promotion = {});
    void addPromotion(const AdObjectRecord& record);
    void renderRow(engine::TableRow& row);
    void tapRow(const AdRow& row);
    void like(const AdRow& row);
    void share(const AdRow& row);
    void takeOffer(const AdRow& row);
    void openPromotion(const AdRow& row);
    void grant(double amount);
    // The row leaves the list now; the rest are drawn again a second later.
    void removeRow(int key);
    int indexOf(int key) const;

    Game& game_;
    AdRowView look_;
    std::shared_ptr<engine::TableView> list_;
    int nextKey_ = 1;
    bool hasPromotion_ = false;
    std::set<int> taken_; // rows whose reward is on its way: a second tap does nothing
    std::vector<engine::Subscription> grants_;
    engine::Subscription redraw_;
};

} // namespace vorpido
