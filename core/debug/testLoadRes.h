#pragma once
// Test-scene component: loads its default language's table when it wakes and looks one key
// up when it starts.

#include <string>

#include "platform/engine/core/Component.h"

namespace vor {

class testLoadRes : public engine::MonoBehaviour {
public:
    testLoadRes() = default;
    std::string defaultLanguage = "Chinese";

protected:
    void Awake() override;
    void Start() override;
};

} // namespace vor
