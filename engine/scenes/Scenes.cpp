#include "engine/scenes/Scenes.hpp"

#include "engine/animation/Transitions.hpp"
#include "engine/display/Display.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Where a view starts when it comes in and where it ends when it goes out,
// in visible-area widths (x) and heights (y).
struct Motion {
    double inX = 0, inY = 0, outX = 0, outY = 0;
};

Motion motionOf(SceneEffect effect) {
    switch (effect) {
    case SceneEffect::FromBottom: return {0, 1, 0, 1};
    case SceneEffect::SlideDown: return {0, -1, 0, 1};
    case SceneEffect::FromLeft: return {-1, 0, -1, 0};
    case SceneEffect::FromRight: return {1, 0, 1, 0};
    case SceneEffect::SlideLeft: return {1, 0, -1, 0};
    case SceneEffect::SlideRight: return {-1, 0, 1, 0};
    case SceneEffect::None:
    case SceneEffect::Fade: break;
    }
    return {};
}

bool isAnimated(const SceneOptions& options) { return options.effect != SceneEffect::None && options.time > 0; }

// A scene the manager shows but does not own: it leaves through forget()
// before it is gone, so the pointer never dangles.
std::shared_ptr<Scene> borrowed(Scene& scene) { return std::shared_ptr<Scene>(std::shared_ptr<Scene>(), &scene); }

} // namespace

Scene::~Scene() {
    if (lender_) lender_->forget(*this);
}

struct Scenes::Impl {
    enum class Kind { Goto, ShowOverlay, HideOverlay };
    struct Change {
        Kind kind;
        std::shared_ptr<Scene> scene; // none for HideOverlay
        SceneOptions options;
    };
    // Views still sliding out. The next change finishes them at once, so one
    // scene's exit events come before the next entry, and a scene shown again
    // is not destroyed by the end of its old exit.
    struct Exit {
        Scene* scene;
        Subscription tween;
        std::function<void()> finish;
    };

    Display& display;
    Transitions& transitions;
    std::shared_ptr<Scene> current;
    std::shared_ptr<Scene> overlay;          // shown or sliding in
    std::shared_ptr<Scene> requestedOverlay; // what overlay() reports
    Subscription currentTween, overlayTween; // sliding in
    std::deque<Change> pending;
    std::vector<Exit> exits;
    // Destroyed scenes live on until the queue has been applied: one may have
    // been left from its own handler, which is still running.
    std::vector<std::shared_ptr<Scene>> retired;
    std::vector<Scene*> lent; // shown by reference at least once

    Impl(Display& d, Transitions& t) : display(d), transitions(t) {}

    void applyPending() {
        while (!pending.empty()) {
            Change change = std::move(pending.front());
            pending.pop_front();
            switch (change.kind) {
            case Kind::Goto: applyGoto(change.scene, change.options); break;
            case Kind::ShowOverlay: applyShowOverlay(change.scene, change.options); break;
            case Kind::HideOverlay: closeOverlay(change.options); break;
            }
        }
    }

    double visibleWidth() const { return display.geometry().visibleWidth(); }
    double visibleHeight() const { return display.geometry().visibleHeight(); }

    void create(Scene& scene) {
        scene.view_ = std::make_shared<Group>();
        scene.create();
    }

    void takeOffStage(Scene& scene) {
        transitions.cancelAll(scene.view_.get());
        scene.view_->removeSelf();
    }

    void destroy(const std::shared_ptr<Scene>& scene) {
        scene->destroy();
        takeOffStage(*scene);
        retired.push_back(scene);
    }

    // Tweens the view by the effect, to `alphaTo` for a fade or else to `to`
    // (nowhere when it stays put), then calls done.
    Subscription animate(const GroupPtr& view, const SceneOptions& options, double alphaTo, std::optional<Point> to,
                         std::function<void()> done) {
        if (!isAnimated(options)) {
            done();
            return {};
        }
        TweenParams params;
        params.time = options.time;
        params.onComplete = std::move(done);
        if (options.effect == SceneEffect::Fade) {
            params.alpha = alphaTo;
        } else if (to) {
            params.x = to->x;
            params.y = to->y;
        }
        return transitions.to(view, std::move(params));
    }

    Subscription slideIn(Scene& scene, const SceneOptions& options, std::function<void()> done) {
        GroupPtr view = scene.view_;
        const Motion motion = motionOf(options.effect);
        const bool moves = isAnimated(options) && options.effect != SceneEffect::Fade;
        view->x = moves ? motion.inX * visibleWidth() : 0;
        view->y = moves ? motion.inY * visibleHeight() : 0;
        view->alpha = isAnimated(options) && options.effect == SceneEffect::Fade ? 0 : 1;
        return animate(view, options, 1, Point{0, 0}, std::move(done));
    }

    // A view covered by an incoming one (the From* effects of gotoScene) stays
    // where it is until the newcomer has arrived.
    void slideOut(Scene& scene, const SceneOptions& options, bool stayPut, std::function<void()> done) {
        transitions.cancelAll(scene.view_.get());
        const Motion motion = motionOf(options.effect);
        std::optional<Point> to;
        if (!stayPut) to = Point{motion.outX * visibleWidth(), motion.outY * visibleHeight()};
        std::erase_if(exits, [](const Exit& exit) { return !exit.tween.isActive(); });
        Subscription tween = animate(scene.view_, options, 0, to, done);
        if (tween.isActive()) exits.push_back(Exit{&scene, std::move(tween), std::move(done)});
    }

    void finishExits() {
        for (Exit& exit : std::exchange(exits, {})) {
            if (!exit.tween.isActive()) continue;
            exit.tween.cancel();
            exit.finish();
        }
    }

    void applyGoto(const std::shared_ptr<Scene>& next, const SceneOptions& options) {
        if (!next || next == current) return;
        finishExits();
        if (overlay) closeOverlay(SceneOptions{SceneEffect::None, 0});
        std::shared_ptr<Scene> previous = std::exchange(current, next);
        if (previous) previous->willExit();
        create(*next);
        display.stage().insert(next->view_);
        next->willEnter();
        if (previous) {
            const Motion motion = motionOf(options.effect);
            const bool covered = motion.inX == motion.outX && motion.inY == motion.outY;
            slideOut(*previous, options, covered, [this, previous] {
                previous->didExit();
                destroy(previous);
            });
        }
        currentTween = slideIn(*next, options, [next] { next->didEnter(); });
    }

    void applyShowOverlay(const std::shared_ptr<Scene>& next, const SceneOptions& options) {
        if (!next || next == overlay) return;
        finishExits();
        if (overlay) closeOverlay(SceneOptions{SceneEffect::None, 0});
        overlay = next;
        create(*next);
        Group& stage = display.stage();
        const int below = current ? stage.indexOf(current->view_.get()) : -1;
        if (below >= 0) stage.insert(static_cast<std::size_t>(below) + 1, next->view_);
        else stage.insert(next->view_);
        next->willEnter();
        if (current) current->overlayBegan(next->name());
        overlayTween = slideIn(*next, options, [next] { next->didEnter(); });
    }

    void closeOverlay(const SceneOptions& options) {
        std::shared_ptr<Scene> closing = std::move(overlay);
        overlay.reset();
        if (!closing) return;
        overlayTween.cancel();
        closing->willExit();
        slideOut(*closing, options, false, [this, closing] {
            closing->didExit();
            destroy(closing);
            if (current) current->overlayEnded(closing->name());
        });
    }

    // The scene is being destroyed by its owner: nothing may refer to it, or
    // call it, from now on.
    void forget(Scene& scene) {
        std::erase(lent, &scene);
        std::erase_if(pending, [&](const Change& change) { return change.scene.get() == &scene; });
        std::erase_if(retired, [&](const auto& retiredScene) { return retiredScene.get() == &scene; });
        if (current.get() == &scene) {
            // What lay above it, was asked to, or was leaving goes quietly with it.
            std::erase_if(pending, [](const Change& change) { return change.kind != Kind::Goto; });
            currentTween.cancel();
            overlayTween.cancel();
            for (Exit& exit : std::exchange(exits, {})) takeOffStage(*exit.scene);
            if (overlay) takeOffStage(*overlay);
            overlay.reset();
            requestedOverlay.reset();
            current.reset();
        } else {
            std::erase_if(exits, [&](const Exit& exit) { return exit.scene == &scene; });
        }
        takeOffStage(scene);
    }
};

Scenes::Scenes(Display& display, Transitions& transitions) : impl_(std::make_unique<Impl>(display, transitions)) {}

Scenes::~Scenes() {
    // Scenes shown by reference may outlive the manager.
    for (Scene* scene : impl_->lent) scene->lender_ = nullptr;
}

void Scenes::gotoScene(std::shared_ptr<Scene> scene, SceneOptions options) {
    if (!scene) return;
    if (scene.get() != current()) impl_->requestedOverlay.reset();
    impl_->pending.push_back({Impl::Kind::Goto, std::move(scene), options});
}

void Scenes::gotoScene(Scene& scene, SceneOptions options) {
    if (scene.lender_ != this) impl_->lent.push_back(&scene);
    scene.lender_ = this;
    gotoScene(borrowed(scene), options);
}

void Scenes::showOverlay(std::shared_ptr<Scene> overlay, SceneOptions options) {
    if (!overlay) return;
    impl_->requestedOverlay = overlay;
    impl_->pending.push_back({Impl::Kind::ShowOverlay, std::move(overlay), options});
}

void Scenes::hideOverlay(SceneOptions options) {
    impl_->requestedOverlay.reset();
    impl_->pending.push_back({Impl::Kind::HideOverlay, nullptr, options});
}

Scene* Scenes::current() const { return impl_->current.get(); }

Scene* Scenes::overlay() const { return impl_->requestedOverlay.get(); }

std::string Scenes::overlayName() const {
    return impl_->requestedOverlay ? impl_->requestedOverlay->name() : std::string();
}

void Scenes::applyPending() {
    impl_->applyPending();
    impl_->retired.clear();
}

void Scenes::forget(Scene& scene) { impl_->forget(scene); }

} // namespace engine
