#pragma once
// Listeners called in registration order. A listener may add or cancel
// listeners, itself too, while being called: cancelled ones are skipped at
// once, added ones wait for the next round. Each add returns the Subscription
// that keeps its listener registered.
#include "engine/core/Subscription.hpp"

#include <algorithm>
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
        for (const auto& entry : entries_->list) {
            entry->cancelled = true;
            entry->fn = nullptr;
        }
    }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Subscription add(Listener fn) {
        auto entry = std::make_shared<Entry>(entries_, std::move(fn));
        entries_->list.push_back(entry);
        return Subscription(entry);
    }

    // Calls visit(listener) for each listener until visit returns true;
    // returns whether one did.
    template <typename Visit>
    bool visitUntil(Visit&& visit) const {
        // Rounds run every frame, so they copy nothing: a listener cancelled
        // meanwhile stays in place (alive while it runs) until the round ends.
        const std::shared_ptr<Entries> entries = entries_;
        const Round round(*entries);
        const std::size_t count = entries->list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries->list[i];
            if (!entry.cancelled && visit(entry.fn)) return true;
        }
        return false;
    }

    bool empty() const {
        return std::none_of(entries_->list.begin(), entries_->list.end(), [](const auto& e) { return !e->cancelled; });
    }

private:
    struct Entry;
    struct Entries {
        std::vector<std::shared_ptr<Entry>> list;
        int rounds = 0;                // rounds under way, nested ones too
        bool cancelledInRound = false; // entries to drop once the last round ends

        void remove(const Entry* entry) {
            if (rounds > 0) cancelledInRound = true;
            else std::erase_if(list, [entry](const auto& e) { return e.get() == entry; });
        }
    };
    class Round {
    public:
        explicit Round(Entries& entries) : entries_(entries) { ++entries_.rounds; }
        ~Round() {
            if (--entries_.rounds > 0 || !entries_.cancelledInRound) return;
            entries_.cancelledInRound = false;
            std::erase_if(entries_.list, [](const auto& e) { return e->cancelled; });
        }
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;

    private:
        Entries& entries_;
    };

    struct Entry final : Subscription::Link {
        Entry(const std::shared_ptr<Entries>& list, Listener f) : owner(list), fn(std::move(f)) {}
        void cancel() override {
            cancelled = true;
            if (const auto list = owner.lock()) list->remove(this);
        }
        bool isActive() const override { return !cancelled; }

        std::weak_ptr<Entries> owner;
        Listener fn;
        bool cancelled = false;
    };

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

} // namespace engine
