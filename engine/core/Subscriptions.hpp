#pragma once
// Handles for callbacks that come and go in numbers (falling texts, a shower
// of timers): each stays alive while the set does, finished ones are let go
// as new ones come in.
#include "engine/core/Subscription.hpp"

#include <vector>

namespace engine {

class Subscriptions {
public:
    void add(Subscription subscription) {
        std::erase_if(items_, [](const Subscription& item) { return !item.isActive(); });
        items_.push_back(std::move(subscription));
    }
    void cancelAll() { items_.clear(); }

private:
    std::vector<Subscription> items_;
};

} // namespace engine
