#pragma once
// The statistics list of the More panel: a pinned header with the title and
// a close button, one row per statistic (name, value, icon) and an empty row
// at the end. Values change only on refresh, which the panel calls on opening.
#include "engine/runtime/Runtime.hpp"
#include "engine/widgets/TableView.hpp"
#include "game/app/components/more/moreList.hpp"
#include "game/app/models/statisticModel.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorpido {

struct Ui;

class I18n;
class OutlineText;
class Utility;
struct DeviceFacts;

class Statistic : public MoreList {
public:
    // The statistics as getAllNumbers of the statistics record gives them.
    using Numbers = std::function<std::vector<StatisticEntry>()>;

    Statistic(engine::Runtime& runtime, const Ui& ui, const DeviceFacts& device, std::string variant,
              Numbers getAllNumbers, const I18n& i18n, OutlineText& outlineText, Utility& utility);

    void renderList(engine::Group& parent) override;
    // Each shown statistic takes the fresh value of the one with its name.
    void refresh() override;

    // What the rows show, in their order.
    const std::vector<StatisticEntry>& shownEntries() const { return entries_; }

private:
    void renderRow(engine::TableRow& row);
    void renderHeader(engine::Group& view);
    void renderEntry(engine::Group& view, const StatisticEntry& entry);
    void newRowImage(engine::Group& view, const std::string& file, double imageHeight, double rowHeight);

    engine::Runtime& runtime_;
    const Ui& ui_;
    const DeviceFacts& device_;
    const std::string variant_;
    Numbers getAllNumbers_;
    const I18n& i18n_;
    OutlineText& outlineText_;
    Utility& utility_;
    std::shared_ptr<engine::TableView> list_;
    std::vector<StatisticEntry> entries_;
};

} // namespace vorpido
