#pragma once
// The engine's built-in interface image: only its colour is kept.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace vor::engine {

class Image : public Behaviour {
public:
    Image() = default;
    Color color = Color::white();
};

} // namespace vor::engine
