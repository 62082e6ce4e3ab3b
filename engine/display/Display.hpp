#pragma once
// The display of a runtime: the canvas geometry, the stage and the factory
// functions views use. Every new* inserts into `parent` when one is given.
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ImageService.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"

#include <memory>
#include <string>

namespace engine {

struct DisplayGeometry {
    double contentWidth = 320, contentHeight = 480; // the logical canvas
    int pixelWidth = 640, pixelHeight = 960;        // the device screen
    // Derived by letterboxing the canvas into the screen:
    double scale() const;        // device pixels per canvas unit
    double visibleWidth() const; // canvas units across the whole screen
    double visibleHeight() const;
    double horizontalGap() const { return (visibleWidth() - contentWidth) * 0.5; }
    double verticalGap() const { return (visibleHeight() - contentHeight) * 0.5; }
    int imageResolution() const; // 1, 2 or 4: the image file suffix to use
};

class Display {
public:
    Display(DisplayGeometry geometry, FontLibrary& fonts, ImageService& images);

    const DisplayGeometry& geometry() const { return geometry_; }
    double contentWidth() const { return geometry_.contentWidth; }
    double contentHeight() const { return geometry_.contentHeight; }
    double contentCenterX() const { return geometry_.contentWidth * 0.5; }
    double contentCenterY() const { return geometry_.contentHeight * 0.5; }
    FontLibrary& fonts() const { return fonts_; }
    ImageService& images() const { return images_; }

    // The game's display list, and a layer above it for the platform's own,
    // which the game never touches: its screens (leaderboards, ad cards and
    // banners) and, always in front of them, its dialogs (native alerts).
    Group& stage() { return *stage_; }
    const Group& stage() const { return *stage_; }
    GroupPtr stagePtr() { return stage_; }
    Group& systemLayer() { return *systemLayer_; }
    const Group& systemLayer() const { return *systemLayer_; }
    Group& platformScreens() { return *platformScreens_; }
    Group& dialogs() { return *dialogs_; }

    GroupPtr newGroup(Group* parent = nullptr);
    std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h);
    std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
    std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius);
    std::shared_ptr<Text> newText(Group* parent, const std::string& text, double x, double y, const std::string& font,
                                  double size);
    std::shared_ptr<SheetImage> newSheetImage(Group* parent, std::shared_ptr<const ImageSheet> sheet, int frame,
                                              double w, double h);
    // A mask of the image at `path`; its white area is read from the file
    // when a hit or a draw first needs it.
    Mask newMask(const std::string& path);

private:
    DisplayGeometry geometry_;
    FontLibrary& fonts_;
    ImageService& images_;
    GroupPtr stage_;
    GroupPtr systemLayer_;
    GroupPtr platformScreens_;
    GroupPtr dialogs_;
};

} // namespace engine
