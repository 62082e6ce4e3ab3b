#pragma once
// Listeners called in registration order. A listener may add or cancel
// listeners, itself too, while being called: cancelled ones are skipped at
// once, added ones wait for the next round. Each add returns the Subscription
// that keeps its listener registered.
#include "engine/core/Subscription.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename Signature>
class ListenerList {
public:
    using Listener = std::function<Signature>;

    ListenerList() = default;
    // Subscriptions may outlive the list; what their listeners captured goes now.
    ~ListenerList() {
        for (const auto& entry : *entries_) {
            entry->cancelled = true;
            entry->fn = nullptr;
        }
    }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Subscription add(Listener fn) {
        auto entry = std::make_shared<Entry>(entries_, std::move(fn));
        entries_->push_back(entry);
        return Subscription(entry);
    }

    // Calls visit(listener) for each listener until visit returns true;
    // returns whether one did.
    template <typename Visit>
    bool visitUntil(Visit&& visit) const {
        const auto round = *entries_; // keeps a listener alive while it cancels itself
        for (const auto& entry : round) {
            if (!entry->cancelled && visit(entry->fn)) return true;
        }
        return false;
    }

    bool empty() const { return entries_->empty(); }

private:
    struct Entry;
    using Entries = std::vector<std::shared_ptr<Entry>>;

    struct Entry final : Subscription::Link {
        Entry(const std::shared_ptr<Entries>& list, Listener f) : owner(list), fn(std::move(f)) {}
        void cancel() override {
            cancelled = true;
            if (const auto list = owner.lock()) std::erase_if(*list, [this](const auto& e) { return e.get() == this; });
        }
        bool isActive() const override { return !cancelled; }

        std::weak_ptr<Entries> owner;
        Listener fn;
        bool cancelled = false;
    };

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

} // namespace engine
