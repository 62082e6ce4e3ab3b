/*
 * Describes one image sheet at three resolutions, with a name lookup shared by all three.
 */
#include "game/app/assets/vorp/images/more/sheet/sheetImg.hpp"

#include <map>
#include <string>

namespace vorpido::assets::vorp {
namespace {

// The same four frames at every resolution.
int getFrameIndex(std::string_view name) {
    // Numbers count from 1 in the order of the frame lists below, so both must change together.
    // std::less<> lets a string_view be looked up without making a string.
    static const std::map<std::string, int, std::less<>> frameIndex{
        {"0_dummy1", 1}, {"0_dummy2", 2}, {"btn_volume_off", 3}, {"btn_volume_on", 4}};
    // An unknown name gives 0, which is no frame's number.
    const auto found = frameIndex.find(name);
    return found == frameIndex.end() ? 0 : found->second;
}

// The sheet at 1, 2 or 4 times the base resolution. Each frame: x, y,
// width, height, then sourceX, sourceY, sourceWidth, sourceHeight.
const SpriteSheet& sheetAt(int resolution) {
    // Positions and sizes on the sheet scale exactly: btn_volume_off is 59 wide at 1, 118 at 2 and
    // 236 at 4.
    static const std::map<int, SpriteSheet> sheets{
        {1,
         {{{2, 121, 3, 3, 0, 0, 3, 3},
           {2, 116, 3, 3, 0, 0, 3, 3},
           {2, 2, 59, 59, 2, 1, 63, 63},
           {2, 63, 58, 51, 2, 6, 63, 63}},
          64,
          128}},
        {2,
         {{{4, 242, 6, 6, 0, 0, 5, 5},
           {4, 232, 6, 6, 0, 0, 5, 5},
           {4, 4, 118, 118, 4, 2, 126, 126},
           {4, 126, 116, 102, 4, 12, 126, 126}},
          128,
          256}},
        {4,
         {{{8, 484, 12, 12, 0, 0, 10, 10},
           {8, 464, 12, 12, 0, 0, 10, 10},
           {8, 8, 236, 236, 8, 4, 252, 252},
           {8, 252, 232, 204, 8, 24, 252, 252}},
          256,
          512}},
    };
    // Throws std::out_of_range for a resolution other than 1, 2 or 4.
    return sheets.at(resolution);
}

} // namespace

const SpriteSheetModule sheetImg{[]() -> const SpriteSheet& { return sheetAt(1); }, getFrameIndex};
const SpriteSheetModule sheetImg2x{[]() -> const SpriteSheet& { return sheetAt(2); }, getFrameIndex};
const SpriteSheetModule sheetImg4x{[]() -> const SpriteSheet& { return sheetAt(4); }, getFrameIndex};

} // namespace vorpido::assets::vorp
