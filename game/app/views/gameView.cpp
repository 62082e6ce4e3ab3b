#include "game/app/views/gameView.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/assetPath.hpp"
#include "game/app/components/more.hpp"
#include "game/app/components/targetBar.hpp"
#include "game/app/components/timerMultiplierBar.hpp"
#include "game/app/components/wave.hpp"
#include "game/app/views/cursorRing.hpp"
#include "game/config/settings.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Device.hpp"
#include "game/support/OutlineText.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorpido {
namespace {
constexpr double kFitMargin = 20;
// Heights in content units, measured at an object's centre. A fake layer is 568 tall, so at 1000
// its top edge has reached 716.
constexpr double kFadeBelowY = 400, kRemoveFallingBelowY = 600, kRemoveFakeBelowY = 1000;
// Going from opaque to clear takes 100 frames, so an object falling at 2 units a frame is clear
// just as it reaches the removal height, 200 units below the start of the fade.
constexpr double kFadePerFrame = 0.01;
constexpr double kLightRayTurnPerFrame = 0.5;
constexpr double kPanelSlideMs = 200, kPanelHiddenX = -100;
constexpr double kButtonWidth = 70.5, kButtonHeight = 74.25;
constexpr double kGiantObjectSize = 180;
constexpr double kRisingTextOutline = 1.5;
constexpr double kMaskArtHeight = 568; // the white area of the screen masks
} // namespace

GameView::GameView(ViewKit kit, GameViewParts parts) : kit_(kit), parts_(parts) {}

// Defined where cursorRing.hpp is included, because deleting through a std::unique_ptr needs the
// complete type.
GameView::~GameView() = default;

std::string GameView::imagePath(const std::string& file) const { return assetPath::gameImage(kit_.variant, file); }

engine::GroupPtr GameView::create() {
    engine::Display& display = kit_.runtime.display();
    const double width = display.contentWidth(), height = display.contentHeight();
    const double centreX = display.contentCenterX(), centreY = display.contentCenterY();
    const double hGap = kit_.device.horizontalGap, vGap = kit_.device.verticalGap;
    const double visibleWidth = display.geometry().visibleWidth();
    const auto& ui = kit_.settings.ui;

    root_ = display.newGroup();
    moreView_ = parts_.more.init();
    root_->insert(moreView_);

    gameView_ = std::make_shared<GameScreen>();
    gameView_->name = "gameView";
    root_->insert(gameView_);
    droppingObjects_.clear();
    droppingFakeObjects_.clear();
    fallingObjectImage_ = imagePath("object_fall.png"); // one a tap

    engine::Mask mask = display.newMask(imagePath(width > 320 ? "mainMask_iPad.png" : "mainMask.png"));
    mask.x = centreX;
    mask.y = centreY;
    mask.xScale = visibleWidth / width;
    // Screens taller than the mask art would lose a strip at the top and bottom.
    mask.yScale = std::max(1.0, display.geometry().visibleHeight() / kMaskArtHeight);
    gameView_->mask = mask;

    auto background = display.newImageRect(gameView_.get(), imagePath("background.png"), 384, 568);
    background->name = "background";
    background->x = centreX;
    background->y = centreY;
    // Screens taller than the art would show a bare strip at the top and bottom.
    background->setScale(std::max(1.0, display.geometry().visibleHeight() / background->height()));
    background->tapHandler = [](engine::TapEvent&) { return true; };

    gameView_->droppingLayer = display.newGroup(gameView_.get());
    gameView_->droppingLayer->isTouchable = false; // the pieces are only a show

    const double bandCentreY = 50 - vGap, bandBottom = 100 - vGap;
    auto header = display.newRect(gameView_.get(), centreX, bandCentreY, visibleWidth, 100);
    header->fill = {0.4f, 0.4f, 0.4f, 0.7f};
    header->blendMode = engine::BlendMode::Multiply;

    gameView_->totalObjectText = display.newText(gameView_.get(), "", centreX, bandCentreY - 10, ui.primaryFont, 30);
    gameView_->opsText = display.newText(gameView_.get(), "", centreX, bandCentreY + 20, ui.primaryFont, 18);

    parts_.targetBar.init(*gameView_, centreX, bandBottom - 10);
    auto premiumIcon = display.newImageRect(gameView_.get(), imagePath("premium_small.png"), 15, 15);
    premiumIcon->x = width - 10 + hGap;
    premiumIcon->y = bandBottom - 10;

    // The variant vorp draws its giant object lower than the others.
    const double giantY = kit_.variant == "vorp" ? centreY + 35 : centreY - 30;
    auto& lightRay = gameView_->lightRay;
    lightRay = display.newImageRect(gameView_.get(), imagePath("light.png"), 427, 425);
    lightRay->x = centreX;
    lightRay->y = giantY;
    lightRay->alpha = 0.3;
    lightRay->blendMode = engine::BlendMode::Add;
    lightRay->rotationPeriod = 30; // the ray's art repeats every 30 degrees

    giantObject_ =
        newButton("giantObject", "object_giant_on.png", "object_giant_off.png", kGiantObjectSize, kGiantObjectSize);
    giantObject_->x = centreX;
    giantObject_->y = giantY;

    renderTotalObjectText(0);
    renderOpsText(0);
    parts_.wave.init(*gameView_);

    const double buttonBottom = height - 80 + vGap;
    auto placeButton = [&](const char* name, const char* file, double xFactor, double scale) {
        const std::string stem = std::string("btn_") + file;
        auto button = newButton(name, stem + "_on.png", stem + "_off.png", kButtonWidth, kButtonHeight);
        button->x = width * xFactor;
        button->setScale(scale);
        button->y = buttonBottom - kButtonHeight * scale / 2; // its bottom edge on the line
        return button;
    };
    gameNetworkBtn_ = placeButton("gameNetworkBtn", "achievement", 0.125, 1);
    fbBtn_ = placeButton("fbBtn", "facebook", 0.375, 0.7);
    twitterBtn_ = placeButton("twitterBtn", "twitter", 0.625, 0.7);
    shopBtn_ = placeButton("shopBtn", "shop", 0.875, 1);

    auto footer = display.newRect(gameView_.get(), centreX, height + vGap - 35, visibleWidth, 70);
    footer->fill = {0, 0, 0, 0.5f};
    footer->blendMode = engine::BlendMode::Multiply;

    parts_.timerMultiplierBar.init(*gameView_, centreX, display.geometry().visibleHeight() - 58 - vGap);

    cursorRing_ = std::make_unique<CursorRing>(kit_.runtime, *gameView_, imagePath("cursor.png"), giantObject_->x,
                                               giantObject_->y, giantObject_->contentWidth());
    cursorGroup_ = cursorRing_->group();
    cursorGroup_->isTouchable = false;
    // Under the buttons, so forty cursors never hide the feed and microblog buttons.
    gameView_->insert(static_cast<std::size_t>(gameView_->indexOf(gameNetworkBtn_.get())), cursorGroup_);

    fakeBtn_ = display.newRect(gameView_.get(), 40, 40, 50, 50);
    fakeBtn_->name = "fakeBtn";
    fakeBtn_->isVisible = kit_.settings.isTestMode;

    lastFrameMs_ = 0; // the first update measures from the application's start
    frameListener_ = kit_.runtime.scheduler().onFrame([this](double nowMs) { update(nowMs); });
    return root_;
}

std::shared_ptr<engine::ImageButton> GameView::newButton(const std::string& name, const std::string& normalFile,
                                                         const std::string& pressedFile, double width, double height) {
    engine::ImageButtonOptions options{imagePath(normalFile), imagePath(pressedFile), width, height};
    auto button = engine::newImageButton(kit_.runtime.display(), gameView_.get(), options);
    button->name = name;
    return button;
}

// An undrawn session spends nothing on words no eye reads.
void GameView::renderTotalObjectText(double count) {
    if (!kit_.runtime.isDrawn()) return;
    const auto& ui = kit_.settings.ui;
    const std::string text = count > 1 ? format::countText(count) + " " + ui.pluralObjectName
                                       : format::formatPrice(count) + " " + ui.singularObjectName;
    fitText(*gameView_->totalObjectText, text);
}

void GameView::renderOpsText(double ops) {
    if (!kit_.runtime.isDrawn()) return;
    fitText(*gameView_->opsText, format::amountText(ops) + " " + kit_.settings.ui.opsText);
}

// Fitted when next drawn: a tap costs no shaping, however fast the taps come.
void GameView::fitText(engine::Text& label, const std::string& text) {
    label.setText(text);
    label.shrinkToFit(fitRoom());
}

double GameView::fitRoom() const { return kit_.runtime.display().contentWidth() - kFitMargin; }

void GameView::renderUprisingText(double amount, const UprisingTextOptions& options) {
    engine::Random& random = kit_.runtime.random();
    double x = giantObject_->x, y = giantObject_->y;
    if (!options.isCenter) {
        const int centreX = static_cast<int>(std::lround(x)), centreY = static_cast<int>(std::lround(y));
        x = random.range(centreX - 80, centreX + 80);
        y = random.range(centreY - 80, centreY + 80);
    }
    if (!kit_.runtime.isDrawn()) return; // only the eye reads it
    const auto& colors = kit_.settings.ui.text;
    // Outlined, so it reads over the teal background as well as over the ray.
    OutlineTextOptions look;
    look.parent = gameView_.get();
    look.text = "+" + format::amountText(amount);
    look.fontSize = 30;
    look.thickness = kRisingTextOutline;
    look.lineColor = colors.lineColor;
    look.innerColor = options.highlight ? colors.highlightColor : engine::Color{1, 1, 1, 1};
    auto text = kit_.outlineText.newOutlineTextP(look);
    text->isTouchable = false;
    // Its bounds once: a group measures its children at every ask.
    const double width = text->width();
    text->setScale(engine::fittedScale(width, fitRoom(), options.highlight ? 1.5 : 1));
    // A long gain stays wholly on the canvas, however far from the centre it was drawn.
    const double half = width * text->xScale / 2, canvasWidth = kit_.runtime.display().contentWidth();
    text->x = std::clamp(x, half, std::max(half, canvasWidth - half));
    text->y = y;
    engine::TweenParams rise;
    rise.y = y - 200;
    rise.alpha = 0;
    rise.time = 2000;
    rise.onComplete = [text] { text->removeSelf(); };
    effects_.add(kit_.runtime.transitions().to(text, rise));
}

void GameView::dropObject() {
    engine::Random& random = kit_.runtime.random();
    const int side = random.range(40, 60);
    const int x = random.range(30, static_cast<int>(kit_.runtime.display().contentWidth()) - 30);
    const int y = -random.range(30, 130);
    const int angularSpeed = random.range(-3, 3);
    // Only the eye follows it; the dice are thrown all the same, so that an
    // undrawn session plays as a drawn one.
    if (!kit_.runtime.isDrawn()) return;
    auto object = std::make_shared<FallingObject>(fallingObjectImage_, side, side);
    object->x = x;
    object->y = y;
    object->angularSpeed = angularSpeed;
    gameView_->droppingLayer->insert(object);
    droppingObjects_.push_back(object);
}

void GameView::dropFakeObject(int level) {
    engine::Display& display = kit_.runtime.display();
    auto layer = display.newImageRect(gameView_->droppingLayer.get(),
                                      imagePath("manyObject" + std::to_string(level) + ".png"), 384, 568);
    layer->x = display.contentCenterX();
    layer->y = -284; // its bottom edge at the canvas top
    droppingFakeObjects_.push_back(layer);
}

void GameView::dropPremiumObject() {
    kit_.audio.playSound(assetPath::sound(kit_.variant, "premium.mp3"));
    engine::Random& random = kit_.runtime.random();
    auto object = std::make_shared<FallingObject>(imagePath("premium_fall.png"), 77, 77);
    object->name = "premiumObject";
    object->isPremium = true;
    object->x = random.range(50, static_cast<int>(kit_.runtime.display().contentWidth()) - 50);
    object->y = -1000; // far above, so it comes into sight after a short delay
    object->angularSpeed = random.range(-3, 3);
    object->touchHandler = premiumObjectOnTouch_;
    gameView_->insert(object);
    droppingObjects_.push_back(object);
}

// Needs the ring from create(), unlike visibleCursorCount(), which answers 0 without one.
void GameView::releaseCursor(int count) { cursorRing_->release(count); }

void GameView::showMore() {
    isShowingMorePanel_ = true;
    moreView_->isVisible = true;
    slidePanel(kit_.settings.ui.moreWidth, kPanelHiddenX, parts_.more.originalX());
    parts_.more.refresh();
}

// Starts from where the panel is now, so closing it halfway through opening causes no jump. The
// panel stays visible until the slide has ended.
void GameView::hideMore() {
    isShowingMorePanel_ = false;
    slidePanel(0, moreView_->x, kPanelHiddenX);
}

void GameView::slidePanel(double screenX, double panelFromX, double panelToX) {
    engine::Transitions& transitions = kit_.runtime.transitions();
    // A slide replaces the one still running, so the last call decides where both end.
    transitions.cancelAll(gameView_.get());
    transitions.cancelAll(moreView_.get());
    engine::TweenParams screen;
    screen.x = screenX;
    screen.time = kPanelSlideMs;
    screenSlide_ = transitions.to(gameView_, screen);
    moreView_->x = panelFromX;
    engine::TweenParams panel;
    panel.x = panelToX;
    panel.time = kPanelSlideMs;
    panel.onComplete = [this] { moreView_->isVisible = isShowingMorePanel_; };
    panelSlide_ = transitions.to(moreView_, panel);
}

void GameView::showDoneText() {
    engine::Display& display = kit_.runtime.display();
    auto done = display.newText(gameView_.get(), "Done", display.contentCenterX(), display.contentCenterY() + 50,
                                kit_.settings.ui.primaryFont, 80);
    done->setScale(0.01);
    engine::TweenParams grow;
    grow.xScale = grow.yScale = 1;
    grow.alpha = 0;
    grow.time = 600;
    grow.onComplete = [done] { done->removeSelf(); };
    effects_.add(kit_.runtime.transitions().to(done, grow));
}

int GameView::visibleCursorCount() const { return cursorRing_ ? cursorRing_->visibleCount() : 0; }

void GameView::update(double nowMs) {
    // Speeds are given per frame, so a late frame counts for more: twice the frame time gives 2,
    // and the ray then turns by 1 degree instead of 0.5.
    const double frames = (nowMs - lastFrameMs_) / engine::Scheduler::kFrameMs;
    lastFrameMs_ = nowMs;
    gameView_->lightRay->rotation += kLightRayTurnPerFrame * frames;
    advanceFallingObjects(frames);
    cursorRing_->turn(frames);
}

void GameView::advanceFallingObjects(double frames) {
    const auto& design = kit_.settings.levelDesign;
    // Each object is looked at exactly once, whatever is removed beside it.
    std::erase_if(droppingObjects_, [&](const FallingObjectPtr& object) {
        if (object->isRemoved()) return true; // caught
        object->y += (object->isPremium ? design.premiumFallingSpeed : design.objectFallingSpeed) * frames;
        object->rotation += object->angularSpeed * frames;
        if (object->y > kFadeBelowY) object->alpha -= kFadePerFrame * frames;
        if (object->y <= kRemoveFallingBelowY) return false;
        object->removeSelf();
        return true;
    });
    std::erase_if(droppingFakeObjects_, [&](const engine::DisplayObjectPtr& layer) {
        if (layer->isRemoved()) return true;
        layer->y += design.objectFallingSpeed * frames;
        if (layer->y <= kRemoveFakeBelowY) return false;
        layer->removeSelf();
        return true;
    });
}

} // namespace vorpido
