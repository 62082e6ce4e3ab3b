#pragma once
// The offer list's side of the More panel: drawn once into the panel's group,
// beneath the sliding lists, and refreshed each time the panel opens.
#include "engine/display/Group.hpp"

namespace vorpido {

class MorePage {
public:
    virtual ~MorePage() = default;
    virtual void render(engine::Group& parent) = 0;
    virtual void refresh() = 0;
};

} // namespace vorpido
