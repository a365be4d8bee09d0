#pragma once
// Gives the renderer on its object one colour, written only when it changed; it rests while
// the renderer is seen by no camera.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class MaterialColor : public engine::MonoBehaviour, public engine::IRenderListener {
public:
    std::string ColorName = "_Color";
    engine::Color Color = engine::Color::white();

    engine::Ref<engine::Renderer> mRenderer;
    bool mTryGetRendererInFirstFrame = true;
    engine::Color mLastColor{0.0f, 0.0f, 0.0f, 0.0f};

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace vor
