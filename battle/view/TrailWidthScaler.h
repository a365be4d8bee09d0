#pragma once
// Keeps a trail's widths proportional to the mean scale of another node.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class TrailWidthScaler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Target;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    // Template keys "_Renderer", "_LastScale", "_LastStartWidth", "_LastEndWidth".
    engine::Ref<engine::TrailRenderer> Renderer_;
    float LastScale_ = 1.0f;
    float LastStartWidth_ = 1.0f;
    float LastEndWidth_ = 1.0f;

protected:
    void Start() override;
    void Update() override;
};

} // namespace vor
