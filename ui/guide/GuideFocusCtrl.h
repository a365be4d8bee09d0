#pragma once
// GuideFocusCtrl: darkens the screen around a target and keeps spawning tap ripples on it
// while the tutorial script keeps pointing at it (Valide, every frame); 0.8 s after the last
// accepted call the focus fades out. Times are real time, unaffected by the time scale.

#include <array>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

struct FocusItem {
    engine::Ref<engine::GameObject> go;
    float time = 0.0f; // real time it was shown
};

class GuideFocusCtrl : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> focusBackgroud;
    engine::Ref<engine::GameObject> focusGesture;
    float focusTime = 0.6f;

    static constexpr int kSlots = 4;
    static constexpr float kRippleEvery = 0.2f;
    static constexpr float kFadeAfter = 0.8f;
    static constexpr float kCheckEvery = 0.1f;

    void Valide(engine::Vector3 pos, float x, float y);
    void Invalide();

    const std::array<FocusItem, kSlots>& effects() const { return m_effectArray; }
    bool isExcute() const { return m_isExcute; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Show(FocusItem& item, engine::Vector3 pos, float now);
    void EndFocus();

    engine::Ref<ui::UIWidget> m_widget;
    engine::Ref<ui::TweenAlpha> m_alpha;
    std::array<FocusItem, kSlots> m_effectArray{};
    bool m_isExcute = false;
    float m_timer = 0.0f;
    int m_index = 0;
    bool m_endCheck = false;
    float m_nextCheck = 0.0f;
};

} // namespace vor
