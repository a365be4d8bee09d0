#pragma once
// LODGroup: switches its object's models by screen size. Headless it only keeps whether the
// switching runs.

#include "platform/engine/core/Component.h"

namespace vor::engine {

class LODGroup : public Component {
public:
    LODGroup() = default;
    bool enabled = true;
};

} // namespace vor::engine
