#pragma once
// How the rows of the offer list look: the section headers on their band,
// and the rows on their box with an icon at the left, a title, the prize line
// and a mark at the right end.
#include "engine/display/Display.hpp"
#include "game/app/components/more/adRow.hpp"

#include <optional>
#include <string>

namespace vorpido {

struct Ui;

class I18n;
class NetworkImage;
class OutlineText;

// A row that leads somewhere: share, like or an offer.
struct ActionRowLook {
    std::string icon; // below the variant's images
    double iconWidth = 50, iconHeight = 50;
    std::string title;
    double titleSize = 15, titleWidth = 160;
    std::optional<double> prize; // the title is centred in the row when there is none
};

class AdRowView {
public:
    AdRowView(engine::Display& display, OutlineText& outlineText, NetworkImage& networkImage, const I18n& i18n,
              const Ui& ui, std::string variant);

    void header(engine::Group& view, const std::string& title);
    void actionRow(engine::Group& view, const ActionRowLook& look);
    // The icon is fetched into the caches under the promotion's iconFile, and
    // only from an http or https address.
    void promotionRow(engine::Group& view, const PromotionRow& promotion);
    void emptyRow(engine::Group& view);

private:
    void box(engine::Group& view, double width);
    // Placed by its centre, like every outlined text.
    engine::GroupPtr outlined(engine::Group& view, const std::string& text, double fontSize, engine::Color innerColor);
    void title(engine::Group& view, const std::string& text, double fontSize, double width, double y);
    void prizeLine(engine::Group& view, double prize);
    void mark(engine::Group& view, const std::string& file, double rowWidth);
    std::string image(const std::string& file) const;

    engine::Display& display_;
    OutlineText& outlineText_;
    NetworkImage& networkImage_;
    const I18n& i18n_;
    const Ui& ui_;
    const std::string variant_;
};

} // namespace vorpido
