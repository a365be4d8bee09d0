#pragma once
// A scene component of the publisher-SDK test scene; no behaviour of its own.

#include "platform/engine/core/Component.h"

namespace vor {

class TestTAVLO : public engine::MonoBehaviour {
public:
    TestTAVLO() = default;
};

} // namespace vor
