#pragma once
// Marks loaded templates and their instances. An instance destroys itself DelayDestroyTime
// seconds after its first active frame (never when negative) and, when it goes, gives
// back the reference it holds on its template's cache entry.

#include "platform/engine/core/Component.h"

namespace vor {

class ResInstDestroy : public engine::MonoBehaviour {
public:
    float DelayDestroyTime = -1.0f;

    void Init() { DelayDestroyTime = -1.0f; }
    void CheckVisible() {}

    void Start() override;
    void OnDestroy() override;
};

} // namespace vor
