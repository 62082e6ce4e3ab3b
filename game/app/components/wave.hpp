#pragma once
// The scrolling wave that rises with the combo, its fever picture, and the
// picture of the current tap multiplier (x1 to x50).
#include "engine/core/Subscription.hpp"
#include "engine/display/Display.hpp"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

struct LevelDesign;

class ObjectModel;

class Wave {
public:
    Wave(engine::Runtime& runtime, const ObjectModel& objectModel, const LevelDesign& design, std::string variant);
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    void init(engine::Group& parent);
    void moveTo(double level);
    void setFever(bool on);

    bool isFeverStarted() const { return isFeverStarted_; }
    // The multiplier the picture shows, and the pictures by shown value.
    int multiplier() const { return multiplier_; }
    const std::map<int, std::shared_ptr<engine::Image>>& multiplierImages() const { return multiplierImages_; }
    // The two strips of the endless wave, normal and fever.
    const std::shared_ptr<engine::Image>& waveImg1() const { return waveImg1_; }
    const std::shared_ptr<engine::Image>& waveImg2() const { return waveImg2_; }
    const std::shared_ptr<engine::Image>& waveFeverImg1() const { return waveFeverImg1_; }
    const std::shared_ptr<engine::Image>& waveFeverImg2() const { return waveFeverImg2_; }
    // Heights of the wave and of the multiplier picture above their rest.
    double waveY() const { return waveGroup_->y; }
    double pictureY() const { return multiplierTextGroup_->y; }

private:
    void scroll();
    void showMultiplier();
    void stopScrolling();

    engine::Runtime& runtime_;
    const ObjectModel& objectModel_;
    const LevelDesign& design_;
    const std::string variant_;
    engine::GroupPtr waveGroup_;
    std::shared_ptr<engine::Image> waveImg1_, waveImg2_, waveFeverImg1_, waveFeverImg2_;
    engine::GroupPtr multiplierTextGroup_;
    double oriY_ = 0;
    std::map<int, std::shared_ptr<engine::Image>> multiplierImages_;
    int multiplier_ = 1;
    bool isFeverStarted_ = false;
    engine::Subscription trans_, textTrans_;
    engine::Subscription frameListener_, multiplierTimer_;
    double lastCombo_ = 1;
};

} // namespace vorpido
