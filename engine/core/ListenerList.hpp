#pragma once
// Listeners called in registration order. A listener may add or remove
// listeners, itself too, while being called: removed ones are skipped at
// once, added ones wait for the next round.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename Signature>
class ListenerList {
public:
    using Listener = std::function<Signature>;

    int add(Listener fn) {
        const int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
        return id;
    }

    void remove(int id) {
        std::erase_if(entries_, [id](const auto& entry) {
            if (entry->id != id) return false;
            entry->removed = true;
            return true;
        });
    }

    // Calls visit(listener) for each listener until visit returns true;
    // returns whether one did.
    template <typename Visit>
    bool visitUntil(Visit&& visit) const {
        const auto round = entries_;
        for (const auto& entry : round) {
            if (!entry->removed && visit(entry->fn)) return true;
        }
        return false;
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

} // namespace engine
