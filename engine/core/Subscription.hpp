#pragma once
// A move-only handle to a listener, frame handler, timer or tween. It cancels
// what it refers to when it is destroyed, so the owner of the handle decides
// how long the callback may run, and a callback that captures its owner can
// never outlive it. A default handle refers to nothing.
#include <memory>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    // The far end, shared with the list, timer or tween: it outlives whichever
    // of the two goes first, so cancelling after the source is gone is safe.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void cancel() = 0;
        virtual bool isActive() const = 0;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    ~Subscription() { cancel(); }

    Subscription(Subscription&& other) noexcept : link_(std::move(other.link_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            link_ = std::move(other.link_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void cancel() {
        if (auto link = std::move(link_)) link->cancel();
    }
    // Still scheduled or listening: not cancelled, not finished.
    bool isActive() const { return link_ && link_->isActive(); }

private:
    std::shared_ptr<Link> link_;
};

} // namespace engine
