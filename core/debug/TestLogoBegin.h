#pragma once
// Test-scene component: starts the application from its logo scene.

#include "platform/engine/core/Component.h"

namespace vor {

class TestLogoBegin : public engine::MonoBehaviour {
public:
    TestLogoBegin() = default;

protected:
    void Start() override;
    void Update() override;
};

} // namespace vor
