#pragma once
// One current scene plus at most one overlay scene above it. Every change is
// queued, wherever it is asked for, and the runtime applies the queue between
// events (before and after each touch, key, lifecycle event and frame), so a
// scene may close itself from its own button and its handler finishes first.
#include "engine/display/Group.hpp"

#include <memory>
#include <string>

namespace engine {

class Display;
class Transitions;
class Scenes;

enum class SceneEffect { None, Fade, FromBottom, SlideDown, FromLeft, FromRight, SlideLeft, SlideRight };

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    double time = 500; // ms
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    // A scene shown by reference leaves its manager here (see Scenes::gotoScene).
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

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
    Scenes* lender_ = nullptr; // the manager showing this scene by reference
};

class Scenes {
public:
    Scenes(Display& display, Transitions& transitions);
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    // The manager keeps the scene until it has gone.
    void gotoScene(std::shared_ptr<Scene> scene, SceneOptions options = {SceneEffect::None, 0});
    // A scene its caller owns. Destroying it takes it off the screen at once,
    // with the overlay above it and any scene still sliding out; none of them
    // hears another event.
    void gotoScene(Scene& scene, SceneOptions options = {SceneEffect::None, 0});
    // The overlay slides in over the current scene; hiding slides it out and
    // then destroys it. A new current scene takes the overlay down with it.
    void showOverlay(std::shared_ptr<Scene> overlay, SceneOptions options = {SceneEffect::FromBottom, 200});
    void hideOverlay(SceneOptions options = {SceneEffect::SlideDown, 200});

    Scene* current() const;          // the scene entered last (changes still queued not counted)
    Scene* overlay() const;          // asked for and not hidden since, even while still queued
    std::string overlayName() const; // empty when none

    // Applies the queued changes, with any their handlers ask for; the runtime
    // calls it between events.
    void applyPending();

private:
    friend class Scene;
    void forget(Scene& scene);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
