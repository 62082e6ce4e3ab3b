#pragma once
// The main screen: giant object, totals, bars, wave, buttons, cursor ring,
// falling objects and rising texts. Holds no game state; the controller
// wires its buttons and calls its operations.
#include "engine/core/Subscription.hpp"
#include "engine/core/Subscriptions.hpp"
#include "engine/display/Display.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "game/app/models/UprisingTextOptions.hpp"
#include "game/app/views/viewKit.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorpido {

class CursorRing;
class More;
class TargetBar;
class TimerMultiplierBar;
class Wave;

// The components the screen places and drives.
struct GameViewParts {
    More& more;
    TargetBar& targetBar;
    TimerMultiplierBar& timerMultiplierBar;
    Wave& wave;
};

// A regular or premium object falling down the screen.
class FallingObject : public engine::Image {
public:
    using engine::Image::Image;
    int angularSpeed = 0; // whole degrees per frame at 60 frames a second
    bool isPremium = false;
};
using FallingObjectPtr = std::shared_ptr<FallingObject>;

// The group of the game screen, with the members others reach.
class GameScreen : public engine::Group {
public:
    engine::GroupPtr droppingLayer;
    std::shared_ptr<engine::Text> totalObjectText;
    std::shared_ptr<engine::Text> opsText;
    std::shared_ptr<engine::Image> lightRay;
};

class GameView {
public:
    GameView(ViewKit kit, GameViewParts parts);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Builds the screen once and returns its root group (More panel behind the game screen).
    engine::GroupPtr create();

    void renderTotalObjectText(double count);
    void renderOpsText(double ops);
    void renderUprisingText(double amount, const UprisingTextOptions& options = {});
    void dropObject();
    void dropFakeObject(int level);
    void dropPremiumObject();
    void releaseCursor(int count);
    void showMore();
    void hideMore();
    void showDoneText();
    int visibleCursorCount() const;
    // The one record of whether the More panel is open (or opening).
    bool isShowingMorePanel() const { return isShowingMorePanel_; }

    // What the controller wires and the session state reads; built by create().
    const std::shared_ptr<GameScreen>& gameView() const { return gameView_; }
    const engine::GroupPtr& moreView() const { return moreView_; }
    const std::shared_ptr<engine::ImageButton>& giantObject() const { return giantObject_; }
    const std::shared_ptr<engine::ImageButton>& gameNetworkBtn() const { return gameNetworkBtn_; }
    const std::shared_ptr<engine::ImageButton>& fbBtn() const { return fbBtn_; }
    const std::shared_ptr<engine::ImageButton>& twitterBtn() const { return twitterBtn_; }
    const std::shared_ptr<engine::ImageButton>& shopBtn() const { return shopBtn_; }
    const std::shared_ptr<engine::Rect>& fakeBtn() const { return fakeBtn_; }
    const engine::GroupPtr& cursorGroup() const { return cursorGroup_; }
    const std::vector<FallingObjectPtr>& droppingObjects() const { return droppingObjects_; }
    const std::vector<engine::DisplayObjectPtr>& droppingFakeObjects() const { return droppingFakeObjects_; }
    // Given to every premium object; set by the controller before the first one falls.
    void setPremiumObjectOnTouch(engine::DisplayObject::TouchHandler handler) {
        premiumObjectOnTouch_ = std::move(handler);
    }

private:
    std::string imagePath(const std::string& file) const;
    std::shared_ptr<engine::ImageButton> newButton(const std::string& name, const std::string& normalFile,
                                                   const std::string& pressedFile, double width, double height);
    void fitText(engine::Text& label, const std::string& text);
    double fitRoom() const;
    void slidePanel(double screenX, double panelFromX, double panelToX);
    void update(double nowMs);
    void advanceFallingObjects(double frames);

    ViewKit kit_;
    GameViewParts parts_;
    engine::GroupPtr root_;
    std::shared_ptr<GameScreen> gameView_;
    engine::GroupPtr moreView_;
    std::shared_ptr<engine::ImageButton> giantObject_;
    std::shared_ptr<engine::ImageButton> gameNetworkBtn_, fbBtn_, twitterBtn_, shopBtn_;
    std::shared_ptr<engine::Rect> fakeBtn_;
    engine::GroupPtr cursorGroup_;
    std::vector<FallingObjectPtr> droppingObjects_;
    std::vector<engine::DisplayObjectPtr> droppingFakeObjects_;
    std::string fallingObjectImage_;
    engine::DisplayObject::TouchHandler premiumObjectOnTouch_;
    std::unique_ptr<CursorRing> cursorRing_;
    engine::Subscription frameListener_, screenSlide_, panelSlide_;
    engine::Subscriptions effects_; // rising and growing texts
    double lastFrameMs_ = 0;
    bool isShowingMorePanel_ = false;
};

} // namespace vorpido
