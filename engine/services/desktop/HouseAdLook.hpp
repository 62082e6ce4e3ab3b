#pragma once
// The pieces the house-ad banner and card are drawn from, so both look alike.
#include "engine/display/Display.hpp"
#include "engine/services/AdsService.hpp"

namespace engine::houseAdLook {

inline const Color strip = Color::rgb255(58, 34, 22);
inline const Color panel = Color::rgb255(74, 44, 28);
inline const Color accent = Color::rgb255(253, 179, 43);
inline const Color label = Color::rgb255(255, 244, 222);
inline const Color dim{0, 0, 0, 0.75f};
inline constexpr const char* font = "system";
inline constexpr const char* boldFont = "system-bold";

std::shared_ptr<Rect> addRect(Display& display, Group& parent, double cx, double cy, double w, double h, Color fill);
std::shared_ptr<Text> addText(Display& display, Group& parent, const std::string& text, const char* face, double size,
                              double x, double y, double anchorX, Color color);
// The promoted game's icon with a thin accent frame, centred on (cx, cy).
void addIcon(Display& display, Group& parent, const HouseAd& ad, double cx, double cy, double size);
// The small "AD" tag that marks a promotion, its top-left corner at (x, y).
void addAdTag(Display& display, Group& parent, double x, double y);

} // namespace engine::houseAdLook
