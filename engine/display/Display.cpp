#include "engine/display/Display.hpp"

#include <algorithm>

namespace engine {

// The smaller ratio lets the whole canvas fit. For 320 x 480 on 640 x 1136 pixels the ratios are 2
// and about 2.37, so the scale is 2, the visible height 568 and the vertical gap 44.
double DisplayGeometry::scale() const { return std::min(pixelWidth / contentWidth, pixelHeight / contentHeight); }

double DisplayGeometry::visibleWidth() const { return pixelWidth / scale(); }

double DisplayGeometry::visibleHeight() const { return pixelHeight / scale(); }

int DisplayGeometry::imageResolution() const {
    const double s = scale();
    // Switches up before the scale reaches the image's own factor: 1.5 already takes 2, and 3
    // takes 4.
    if (s >= 3) return 4;
    if (s >= 1.5) return 2;
    return 1;
}

Display::Display(DisplayGeometry geometry, FontLibrary& fonts, ImageService& images)
    : geometry_(geometry),
      fonts_(fonts),
      images_(images),
      stage_(std::make_shared<Group>()),
      systemLayer_(std::make_shared<Group>()),
      platformScreens_(std::make_shared<Group>()),
      dialogs_(std::make_shared<Group>()) {
    // The order matters: dialogs go in last so that they stay in front of the platform screens.
    systemLayer_->insert(platformScreens_);
    systemLayer_->insert(dialogs_);
}

namespace {

template <typename T>
std::shared_ptr<T> placed(Group* parent, std::shared_ptr<T> object) {
    // Without a parent the returned pointer is the only owner, so the caller must keep it.
    if (parent) parent->insert(object);
    return object;
}

} // namespace

GroupPtr Display::newGroup(Group* parent) { return placed(parent, std::make_shared<Group>()); }

std::shared_ptr<Image> Display::newImageRect(Group* parent, const std::string& path, double w, double h) {
    return placed(parent, std::make_shared<Image>(path, w, h));
}

std::shared_ptr<Rect> Display::newRect(Group* parent, double x, double y, double w, double h) {
    auto rect = std::make_shared<Rect>(w, h);
    rect->x = x;
    rect->y = y;
    return placed(parent, std::move(rect));
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, double x, double y, double radius) {
    auto circle = std::make_shared<Circle>(radius);
    circle->x = x;
    circle->y = y;
    return placed(parent, std::move(circle));
}

std::shared_ptr<Text> Display::newText(Group* parent, const std::string& text, double x, double y,
                                       const std::string& font, double size) {
    auto label = std::make_shared<Text>(fonts_, text, font, size);
    label->x = x;
    label->y = y;
    return placed(parent, std::move(label));
}

std::shared_ptr<SheetImage> Display::newSheetImage(Group* parent, std::shared_ptr<const ImageSheet> sheet, int frame,
                                                   double w, double h) {
    return placed(parent, std::make_shared<SheetImage>(std::move(sheet), frame, w, h));
}

Mask Display::newMask(const std::string& path) {
    Mask mask;
    mask.path = path;
    mask.whiteArea = WhiteArea::readLater([&images = images_, path] { return images.maskWhiteArea(path); });
    return mask;
}

} // namespace engine
