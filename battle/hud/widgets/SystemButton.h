#pragma once
// What the shield and drone buttons share: the dark overlay with its state text and countdown,
// the automatic-control mark, the periodic click guard, the release test by ray cast, and the
// one-second flash when a cool-down is reset anywhere in the battle.

#include <cstdint>
#include <string_view>

#include "battle/hud/widgets/HintPlane.h"
#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/core/Component.h"
#include "platform/events/Delegate.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class Core;

class SystemButton : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetActiveSelf(bool state);
    // Starts the reset flash unless one runs; the arguments are not examined.
    void ShowResetEffect(std::int64_t uid, Core* core);

    bool resetFlashing() const { return co.IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // Binds the ship and tooltip, looks the widgets up once and installs the handlers.
    void Bind(Core* core, HintPlane* hintPlane);
    virtual void LookUpMore() {}
    // The state refresh of the button, before the guard and the mark.
    virtual void Refresh(Core* core) = 0;
    // The look of a button whose ship is gone or dead: the overlay on.
    virtual void DarkenGone();
    virtual void Press() = 0;
    virtual void OnPressed(bool pressed);
    // The label changed: one screen line.
    void SetState(ui::UILabel* label, std::string_view text);
    virtual std::string_view LineSource() const = 0;

    engine::Ref<Core> m_core;
    engine::Ref<ui::UILabel> m_amountLabel;
    engine::Ref<engine::GameObject> m_darkObj;
    bool m_inited = false;
    bool m_clicked = false;
    float m_timer = 0.0f;
    engine::Ref<ui::UILabel> m_stateLabel;
    engine::Ref<ui::UILabel> m_timeLabel;
    engine::Ref<engine::GameObject> m_autoObj;
    engine::Ref<engine::GameObject> m_resetEffect;
    tween::Tween co;
    engine::Ref<HintPlane> m_hintPlane;

private:
    void Subscribe(bool add);
    bool m_subscribed = false;
    events::Delegate<std::int64_t, Core*> m_reset;
};

} // namespace vor
