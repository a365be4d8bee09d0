#pragma once
// The battle screen's touch hint: one text that fades in (0.2 s), stays 3 s and fades out
// (1 s). A tap shows it at once; a press shows it after 0.7 s, and a release within 0.5 s
// takes it away. A new fade-in replaces the running one.

#include <cstdint>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class HintPlane final : public engine::MonoBehaviour {
public:
    // fadeIn is not read: a tap always shows the hint.
    void SetClickFadeIn(bool fadeIn, const std::string& text);
    void SetPressFadeIn(bool show, const std::string& text);
    void SetFadeOut();
    // Clears the text only; a running fade goes on.
    void Reset();

    ui::UILabel* label() const { return m_label.get(); }
    ui::UIWidget* widget() const { return m_widget.get(); }

protected:
    void Awake() override;

private:
    void Lookup();
    void Show(const std::string& text);
    void Fade(bool afterPress);
    engine::Ref<ui::UIWidget> m_widget;
    engine::Ref<ui::UILabel> m_label;
    std::int32_t m_tweedID = 0;
    float m_timer = 0.0f;
};

} // namespace vor
