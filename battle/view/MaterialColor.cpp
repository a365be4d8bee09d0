/*
 * Watches Color and hands it to the renderer whenever it differs from the last one written, while
 * the visibility callbacks switch that watching on and off.
 */
#include "battle/view/MaterialColor.h"

#include "core/util/GUtility.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor {

void MaterialColor::Awake() {
    VOR_HOOK(&MaterialColor::Awake, this);
    mRenderer = GetComponent<engine::Renderer>();
    mTryGetRendererInFirstFrame = !mRenderer;
    // The first frame must write, whatever the last colour says.
    if (mLastColor == Color) {
        mLastColor = Color == engine::Color::white() ? engine::Color{0.0f, 0.0f, 0.0f, 0.0f} : engine::Color::white();
    }
}

void MaterialColor::Update() {
    VOR_HOOK(&MaterialColor::Update, this);
    if (mTryGetRendererInFirstFrame) {
        mRenderer = GetComponent<engine::Renderer>();
        mTryGetRendererInFirstFrame = false;
    }
    engine::Renderer* r = mRenderer.get();
    if (r == nullptr || Color == mLastColor) {
        return;
    }
    GUtility::SetRenderColor(r, engine::Shader::PropertyToID(ColorName), Color);
    mLastColor = Color;
}

void MaterialColor::OnBecameVisible() {
    VOR_HOOK(&MaterialColor::OnBecameVisible, this);
    SetEnabled(true);
}

void MaterialColor::OnBecameInvisible() {
    VOR_HOOK(&MaterialColor::OnBecameInvisible, this);
    // A Color changed while disabled is not lost: mLastColor keeps the old value, so the next
    // Update writes it.
    SetEnabled(false);
}

} // namespace vor
