#include "engine/scenes/Scenes.hpp"

#include "engine/runtime/Runtime.hpp"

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

bool isAnimated(const SceneOptions& options) {
    return options.effect != SceneEffect::None && options.time > 0;
}

} // namespace

struct Scenes::Impl {
    Runtime& runtime;
    std::shared_ptr<Scene> current;
    std::shared_ptr<Scene> overlay;          // shown or sliding in
    std::shared_ptr<Scene> requestedOverlay; // what overlay() reports
    Subscription currentTween, overlayTween; // sliding in
    std::deque<std::function<void()>> pending;
    int handlerDepth = 0;
    // Destroyed scenes live on until the runtime is between events: one may
    // have been left from its own touch handler, which is still running.
    std::vector<std::shared_ptr<Scene>> retired;
    // Views still sliding out. The next change finishes them at once, so one
    // scene's exit events come before the next entry, and a scene shown again
    // is not destroyed by the end of its old exit.
    struct Exit {
        Subscription tween;
        std::function<void()> finish;
    };
    std::vector<Exit> exits;

    explicit Impl(Runtime& r) : runtime(r) {}

    // Scene handlers run with changes queued, so a scene may leave from inside
    // its own handler without being destroyed under its feet.
    void inHandler(const std::function<void()>& handler) {
        ++handlerDepth;
        handler();
        --handlerDepth;
    }
    void notify(Scene& scene, void (Scene::*event)()) {
        inHandler([&] { (scene.*event)(); });
    }
    void notifyOverlay(Scene* scene, void (Scene::*event)(const std::string&), const std::string& name) {
        if (scene) inHandler([&] { (scene->*event)(name); });
    }

    void request(std::function<void()> change) {
        pending.push_back(std::move(change));
        if (handlerDepth == 0) applyPending();
    }

    void applyPending() {
        while (!pending.empty()) {
            auto change = std::move(pending.front());
            pending.pop_front();
            change();
        }
    }

    double visibleWidth() const { return runtime.display().geometry().visibleWidth(); }
    double visibleHeight() const { return runtime.display().geometry().visibleHeight(); }

    void create(Scene& scene) {
        scene.view_ = std::make_shared<Group>();
        notify(scene, &Scene::create);
    }

    void destroy(const std::shared_ptr<Scene>& scene) {
        notify(*scene, &Scene::destroy);
        runtime.transitions().cancelAll(scene->view_.get());
        scene->view_->removeSelf();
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
        return runtime.transitions().to(view, std::move(params));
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
        runtime.transitions().cancelAll(scene.view_.get());
        const Motion motion = motionOf(options.effect);
        std::optional<Point> to;
        if (!stayPut) to = Point{motion.outX * visibleWidth(), motion.outY * visibleHeight()};
        std::erase_if(exits, [](const Exit& exit) { return !exit.tween.isActive(); });
        Subscription tween = animate(scene.view_, options, 0, to, done);
        if (tween.isActive()) exits.push_back(Exit{std::move(tween), std::move(done)});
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
        if (previous) notify(*previous, &Scene::willExit);
        create(*next);
        runtime.display().stage().insert(next->view_);
        notify(*next, &Scene::willEnter);
        if (previous) {
            const Motion motion = motionOf(options.effect);
            const bool covered = motion.inX == motion.outX && motion.inY == motion.outY;
            slideOut(*previous, options, covered, [this, previous] {
                notify(*previous, &Scene::didExit);
                destroy(previous);
            });
        }
        currentTween = slideIn(*next, options, [this, next] { notify(*next, &Scene::didEnter); });
    }

    void applyShowOverlay(const std::shared_ptr<Scene>& next, const SceneOptions& options) {
        if (!next || next == overlay) return;
        finishExits();
        if (overlay) closeOverlay(SceneOptions{SceneEffect::None, 0});
        overlay = next;
        create(*next);
        Group& stage = runtime.display().stage();
        const int below = current ? stage.indexOf(current->view_.get()) : -1;
        if (below >= 0) stage.insert(static_cast<std::size_t>(below) + 1, next->view_);
        else stage.insert(next->view_);
        notify(*next, &Scene::willEnter);
        notifyOverlay(current.get(), &Scene::overlayBegan, next->name());
        overlayTween = slideIn(*next, options, [this, next] { notify(*next, &Scene::didEnter); });
    }

    void closeOverlay(const SceneOptions& options) {
        std::shared_ptr<Scene> closing = std::move(overlay);
        overlay.reset();
        if (!closing) return;
        overlayTween.cancel();
        notify(*closing, &Scene::willExit);
        slideOut(*closing, options, false, [this, closing] {
            notify(*closing, &Scene::didExit);
            destroy(closing);
            notifyOverlay(current.get(), &Scene::overlayEnded, closing->name());
        });
    }
};

Scenes::Scenes(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

Scenes::~Scenes() = default;

void Scenes::gotoScene(std::shared_ptr<Scene> scene, SceneOptions options) {
    // A new current scene takes the overlay down with it.
    if (scene && scene.get() != current()) impl_->requestedOverlay.reset();
    impl_->request([impl = impl_.get(), scene, options] { impl->applyGoto(scene, options); });
}

void Scenes::showOverlay(std::shared_ptr<Scene> overlay, SceneOptions options) {
    if (!overlay) return;
    impl_->requestedOverlay = overlay;
    impl_->request([impl = impl_.get(), overlay, options] { impl->applyShowOverlay(overlay, options); });
}

void Scenes::hideOverlay(SceneOptions options) {
    impl_->requestedOverlay.reset();
    impl_->request([impl = impl_.get(), options] { impl->closeOverlay(options); });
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

} // namespace engine
