#pragma once
// The desktop keys on a card over the game (F1 or ?), closed by its button,
// F1 or ? again, Escape or the back key.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/ListCard.hpp"

namespace vorpido {

class KeysPanel {
public:
    explicit KeysPanel(engine::Runtime& runtime);

    static bool isToggleKey(const std::string& keyName);
    void toggle();
    bool isOpen() const { return card_.isOpen(); }

private:
    void open();
    void close();

    engine::Runtime& runtime_;
    engine::ListCard card_;
    engine::Subscription keyListener_;
};

} // namespace vorpido
