/*
 * Runs a text hint as a tween sequence on a widget's alpha. A click or a press looks up the
 * widgets, zeroes the alpha, writes the text and hands over to Fade, whose completion calls
 * SetFadeOut to empty and hide the label. Sequences carry the instance id as their tween id, so
 * Lookup has to run before one is started or killed.
 */
#include "battle/hud/widgets/HintPlane.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {
constexpr float kPressWait = 0.7f;
constexpr float kFadeIn = 0.2f;
constexpr float kHold = 3.0f;
constexpr float kFadeOut = 1.0f;
constexpr float kQuickRelease = 0.5f;
} // namespace

void HintPlane::Awake() {
    VOR_HOOK(&HintPlane::Awake, this);
    Lookup();
}

void HintPlane::Lookup() {
    VOR_HOOK(&HintPlane::Lookup, this);
    if (m_label && m_widget) {
        return;
    }
    engine::GameObject* go = gameObject();
    if (go == nullptr) {
        return;
    }
    for (ui::UILabel* l : go->GetComponentsInChildren<ui::UILabel>(true)) {
        // A label on the object itself is skipped: SetFadeOut switches the label's object off,
        // which would then take the whole hint with it.
        if (l->gameObject() != go) {
            m_label = l;
            break;
        }
    }
    m_widget = go->GetComponent<ui::UIWidget>();
    m_tweedID = GetInstanceID();
}

void HintPlane::Show(const std::string& text) {
    VOR_HOOK(&HintPlane::Show, this, text);
    ui::UILabel* label = m_label.get();
    if (label == nullptr) {
        return;
    }
    // An empty text leaves the active flag alone, so a label hidden by SetFadeOut stays hidden.
    if (!text.empty()) {
        label->gameObject()->SetActive(true);
    }
    label->SetText(text);
}

// (press: wait 0.7 s) alpha to 1 over 0.2 s, hold 3 s, alpha to 0 over 1 s, then hidden.
void HintPlane::Fade(bool afterPress) {
    VOR_HOOK(&HintPlane::Fade, this, afterPress);
    // Without this the older sequence would go on writing alpha and, at its end, wipe the new
    // text.
    tween::DOTween::Kill(m_tweedID);
    tween::Sequence seq = tween::DOTween::MakeSequence();
    seq.SetId(m_tweedID);
    if (afterPress) {
        seq.AppendInterval(kPressWait);
    }
    const engine::Ref<HintPlane> self(this);
    // Sits after the optional wait and reads the label only then, so a press cancelled during the
    // wait logs nothing.
    seq.AppendCallback([self] {
        HintPlane* hint = self.get();
        ui::UILabel* label = hint != nullptr ? hint->m_label.get() : nullptr;
        if (label != nullptr && !label->text().empty()) {
            ui::ScreenLog::Write("HintPlane: " + label->text());
        }
    });
    auto alpha = [self] {
        HintPlane* hint = self.get();
        ui::UIWidget* w = hint != nullptr ? hint->m_widget.get() : nullptr;
        return w != nullptr ? w->alpha() : 0.0f;
    };
    auto setAlpha = [self](float a) {
        HintPlane* hint = self.get();
        if (ui::UIWidget* w = hint != nullptr ? hint->m_widget.get() : nullptr) {
            w->SetAlpha(a);
        }
    };
    seq.Append(tween::To(alpha, setAlpha, 1.0f, kFadeIn));
    seq.AppendInterval(kHold);
    seq.Append(tween::To(alpha, setAlpha, 0.0f, kFadeOut));
    // After a click the alpha is full at 0.2 s, starts to fall at 3.2 s and this runs at 4.2 s;
    // after a press the times are 0.9, 3.9 and 4.9 s.
    seq.OnComplete([self] {
        if (HintPlane* hint = self.get()) {
            hint->SetFadeOut();
        }
    });
}

void HintPlane::SetClickFadeIn(bool fadeIn, const std::string& text) {
    VOR_HOOK(&HintPlane::SetClickFadeIn, this, fadeIn, text);
    Lookup();
    Show(text);
    if (ui::UIWidget* w = m_widget.get()) {
        w->SetAlpha(0.0f);
    }
    Fade(false);
}

void HintPlane::SetPressFadeIn(bool show, const std::string& text) {
    VOR_HOOK(&HintPlane::SetPressFadeIn, this, show, text);
    Lookup();
    const float now = engine::Time::realtimeSinceStartup();
    if (show) {
        if (ui::UIWidget* w = m_widget.get()) {
            w->SetAlpha(0.0f);
        }
        Show(text);
        Fade(true);
    } else if (now - m_timer < kQuickRelease) {
        // m_timer holds the time of the previous call. Pressed at 10.0 and released at 10.3, the
        // difference of 0.3 cancels the hint before its 0.7 s wait is over; released at 10.6, the
        // sequence runs on.
        SetFadeOut();
    }
    m_timer = now;
}

void HintPlane::SetFadeOut() {
    VOR_HOOK(&HintPlane::SetFadeOut, this);
    Lookup();
    // Killed before the alpha is zeroed, or a running fade could raise it again.
    tween::DOTween::Kill(m_tweedID);
    if (ui::UIWidget* w = m_widget.get()) {
        w->SetAlpha(0.0f);
    }
    if (ui::UILabel* label = m_label.get()) {
        label->SetText("");
        label->gameObject()->SetActive(false);
    }
}

void HintPlane::Reset() {
    VOR_HOOK(&HintPlane::Reset, this);
    if (ui::UILabel* label = m_label.get()) {
        label->SetText("");
    }
}

} // namespace vor
