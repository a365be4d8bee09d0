#pragma once
// Behaviours that fit interface pieces to the screen: a camera's field of view or a panel's
// clip size scaled with the interface root's height, the opening movie anchored to the screen,
// a pointer between two bars, and mesh renderers moved to the background sorting layer.

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class UISizeAdjustment : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UIPanel> mPanel;
    engine::Ref<engine::Camera> mCamere;
    ui::UIWidget::AspectRatioSource direction = ui::UIWidget::AspectRatioSource::Free;
    engine::Ref<ui::UIRoot> mUIRoot;
    float mDefault1 = 0.0f;
    float mDefault2 = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ui::UIRoot* Root();
};

// Anchors the texture that shows the opening movie: on a notched screen one unit beyond its
// parent on every side with a free aspect, elsewhere across its width only, sized by height.
class CGAdapter : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UITexture> m_CGMovie;

protected:
    void Awake() override;
};

class UIBracket : public engine::MonoBehaviour {
public:
    enum class BracketType { Horizontal = 0, Vertical = 1 };

    engine::Ref<ui::UISprite> pointer;
    engine::Ref<ui::UISprite> beforeFrame;
    engine::Ref<ui::UISprite> afterFrame;
    BracketType type = BracketType::Horizontal;
    float pointOffset = 0.0f;
    float length = 0.0f;
    float value = 0.0f;
    float m_originPointerSizeX = 0.0f; // half the pointer's width
    float m_originPointerSizeY = 0.0f; // half the pointer's height
    float m_originBeforeFrameX = 0.0f;
    float m_originBeforeFrameY = 0.0f;
    float m_originAfterFrameX = 0.0f;
    float m_originAfterFrameY = 0.0f;

    void Refresh(float iValue);
    void Refresh();
};

class SortLayerHelper : public engine::MonoBehaviour {
protected:
    void Start() override;
};

} // namespace vor
