#pragma once
// The scrolling wave that rises with the combo, its fever picture, and the
// picture of the current tap multiplier (x1 to x50).
#include "engine/core/Subscription.hpp"
#include "engine/display/Display.hpp"
#include "game/config/settings.hpp"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

class ObjectModel;

class Wave {
public:
    Wave(engine::Runtime& runtime, const ObjectModel& objectModel, const Settings::LevelDesign& design,
         std::string variant);
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    void init(engine::Group& parent);
    void moveTo(double level);
    void setFever(bool on);

    engine::GroupPtr waveGroup;
    std::shared_ptr<engine::Image> waveImg1, waveImg2, waveFeverImg1, waveFeverImg2;
    engine::GroupPtr multiplierTextGroup;
    double oriY = 0;
    std::map<int, std::shared_ptr<engine::Image>> multiplierImages; // by shown value
    int multiplier = 1;
    bool isFeverStarted = false;
    engine::Subscription trans, textTrans;

private:
    void scroll();
    void showMultiplier();
    void stopScrolling();

    engine::Runtime& runtime_;
    const ObjectModel& objectModel_;
    const Settings::LevelDesign& design_;
    const std::string variant_;
    engine::Subscription frameListener_, multiplierTimer_;
    double lastCombo_ = 1;
};

} // namespace vorpido
