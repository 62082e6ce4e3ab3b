#pragma once
// One current scene plus at most one overlay scene above it. Changes asked for
// inside an event handler are applied when that handler returns (between
// events), so a scene may close itself from its own button.
#include "engine/display/Group.hpp"

#include <memory>
#include <string>

namespace engine {

class Runtime;

enum class SceneEffect { None, Fade, FromBottom, SlideDown, FromLeft, FromRight, SlideLeft, SlideRight };

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    double time = 500; // ms
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    virtual ~Scene() = default;
    const std::string& name() const { return name_; }
    Group& view() { return *view_; }
    GroupPtr viewPtr() { return view_; }

    virtual void create() {}
    virtual void willEnter() {}
    virtual void didEnter() {}
    virtual void willExit() {}
    virtual void didExit() {}
    virtual void destroy() {}
    virtual void overlayBegan(const std::string& /*overlayName*/) {}
    virtual void overlayEnded(const std::string& /*overlayName*/) {}

private:
    friend class Scenes;
    std::string name_;
    GroupPtr view_ = std::make_shared<Group>();
};

class Scenes {
public:
    explicit Scenes(Runtime& runtime);
    ~Scenes();

    void gotoScene(std::shared_ptr<Scene> scene, SceneOptions options = {SceneEffect::None, 0});
    // The overlay slides in over the current scene; hiding slides it out and
    // then destroys it.
    void showOverlay(std::shared_ptr<Scene> overlay, SceneOptions options = {SceneEffect::FromBottom, 200});
    void hideOverlay(SceneOptions options = {SceneEffect::SlideDown, 200});

    Scene* current() const;
    Scene* overlay() const;           // shown or sliding in; null once hiding began
    std::string overlayName() const;  // empty when none

    void applyPending();              // called by the runtime between events

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
