/*
 * Runs a progress bar from request to finish callback. SetProgress stores a target and arms the
 * component, and Update does the work frame by frame until a target of 1 disarms it. The shown
 * value survives from one request to the next, so a higher target continues from where the glide
 * stands.
 */
#include "shell/loading/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void LoadingProgress::Awake() {
    VOR_HOOK(&LoadingProgress::Awake, this);
    s_instance = this;
    if (engine::Transform* slider = transform()->Find("UI_Slider")) {
        sldWarning = slider->GetComponent<ui::UISlider>();
        if (engine::Transform* label = slider->Find("Label_Progress")) {
            labWarningProgress = label->GetComponent<ui::UILabel>();
        }
    }
    if (engine::Transform* label = transform()->Find("Label_Update")) {
        labWarningUpdate = label->GetComponent<ui::UILabel>();
    }
}

void LoadingProgress::OnDestroy() {
    VOR_HOOK(&LoadingProgress::OnDestroy, this);
    m_isAction = false;
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void LoadingProgress::SetProgress(std::string_view title, float percent, float speed, std::function<void()> action) {
    VOR_HOOK(&LoadingProgress::SetProgress, this, title, percent, speed, action);
    m_isAction = true;
    if (labWarningUpdate) {
        labWarningUpdate->SetText(title);
    }
    m_percent = percent;
    m_callback = std::move(action);
    m_speed = speed;
    // A target of 1 skips the glide: the next Update fills the bar and calls back. With a lower
    // target the callback is stored but not run.
    m_isFinish = percent >= 1.0f;
}

void LoadingProgress::Update() {
    VOR_HOOK(&LoadingProgress::Update, this);
    if (!m_isAction) {
        return;
    }
    if (m_isFinish) {
        if (labWarningProgress) {
            labWarningProgress->SetText("100%");
        }
        if (sldWarning) {
            sldWarning->SetValue(1.0f);
        }
        // Disarmed and emptied before the call, so the callback can itself start a new SetProgress
        // without having it undone.
        m_isAction = false;
        if (auto callback = std::exchange(m_callback, nullptr)) {
            callback();
        }
        return;
    }
    // Speed is a fraction per second: 0.2 takes three seconds from 0 to 0.6, where min stops it.
    if (m_curPercent < m_percent) {
        // Whole points, rounded up; frame-time drift must not add one.
        m_curPercent = std::min(m_curPercent + m_speed * engine::Time::deltaTime(), m_percent);
        if (labWarningProgress) {
            // A value of 0.371 shows 38%, while 0.3700001 still shows 37%.
            labWarningProgress->SetText(std::to_string(static_cast<int>(std::ceil(m_curPercent * 100.0f - 1e-4f))) + "%");
        }
        if (sldWarning) {
            sldWarning->SetValue(m_percent);
        }
    }
}

} // namespace vor
