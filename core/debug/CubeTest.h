#pragma once
// A scene component for trying things by hand in a test scene; no behaviour of its own.

#include "platform/engine/core/Component.h"

namespace vor {

class CubeTest : public engine::MonoBehaviour {
public:
    CubeTest() = default;
};

} // namespace vor
