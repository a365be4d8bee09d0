#pragma once
// LoadingProgress: the start-up progress bar. It glides its shown value towards the target,
// and once a target of 1 arrives shows "100%" and runs its callback once.

#include <functional>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class LoadingProgress : public engine::MonoBehaviour {
public:
    static LoadingProgress* Instance() { return s_instance.get(); }

    void SetProgress(std::string_view title, float percent, float speed, std::function<void()> action);

    engine::Ref<ui::UISlider> sldWarning;
    engine::Ref<ui::UILabel> labWarningUpdate;
    engine::Ref<ui::UILabel> labWarningProgress;
    float shown() const { return m_curPercent; }
    bool active() const { return m_isAction; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LoadingProgress> s_instance;
    float m_percent = 0.0f;
    float m_curPercent = 0.0f;
    float m_speed = 0.2f;
    std::function<void()> m_callback;
    bool m_isFinish = false;
    bool m_isAction = false;
};

} // namespace vor
