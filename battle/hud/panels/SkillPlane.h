#pragma once
// One tactic skill button of the selected ship: the device's icon, uses left, state (ready,
// cooling with its countdown, stiff after use, out of uses, frozen, short of energy), the
// "new" badge, the fire request on a tap or release, the aiming hints while held and the
// cancel target of free-aim devices. The presenter shows and hides the buttons.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/hud/widgets/HintPlane.h"
#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/events/Delegate.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "ui/widgets/GrayWidgets.h"

namespace vor {

class Core;
class DeviceData;
class MaterialAlpha;

class SkillPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    static constexpr std::string_view IconPathForamt = "Textures/Icon/PlayerSkillIcon/{0}";
    enum class SkillState : std::int32_t { Normal = 0, NoAvail = 1, Rigidity = 2, Freeze = 3, NoEnergy = 4, Cooling = 5 };

    void Show(Core* core, DeviceData* deviceCore, HintPlane* hintPlane);
    // Parks the button for reuse.
    void Hide();
    void Dispose();

    SkillState skillState() const { return m_skillState; }
    const std::string& textContent() const { return m_textContent; }
    static std::string_view StateName(SkillState state);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LookUp();
    void Refresh();
    void EnterState(SkillState state);
    void SetGray(bool gray);
    void OnClick(engine::GameObject* go);
    void OnPress(engine::GameObject* go, bool pressed);
    void Fire();
    void WarCry(Core* core);
    bool IsFreeAim() const;
    void onSpecial(std::int64_t uid, Core* core);
    void Subscribe(bool add);

    std::weak_ptr<DeviceData> m_deviceCore; // the ship's device: expires with the ship's record
    engine::Ref<Core> m_core;
    engine::Ref<HintPlane> m_hintPlane;
    std::string m_textContent;
    engine::Ref<engine::Transform> m_curTrans;
    engine::Ref<engine::GameObject> m_curObj;
    float m_timer = 0.0f;
    bool m_clicked = false;
    bool m_inited = false;
    engine::Ref<ui::UILabel> m_amountLabel;
    engine::Ref<ui::UILabel> m_timeLabel;
    engine::Ref<ui::UILabel> m_stateLabel;
    engine::Color m_amountColor = engine::Color::white();
    engine::Ref<engine::GameObject> m_darkObj;
    SkillState m_skillState = SkillState::Normal;
    engine::Ref<UISuperTexture> m_iconTexture;
    engine::Ref<UISuperSprite> m_bgSprite;
    engine::Ref<UISuperSprite> m_bgBorderSprite;
    engine::Ref<engine::GameObject> m_newObj;
    engine::Ref<MaterialAlpha> m_newAlpha;
    engine::Ref<engine::GameObject> m_autoObj;
    engine::Ref<engine::GameObject> m_cdRefreshObj;
    engine::Ref<engine::GameObject> m_cancelObj;
    bool m_isPress = false;
    engine::Ref<ui::TweenScale> m_cancelScale;
    bool m_cacheScale = false;

    bool m_subscribed = false;
    std::uint64_t m_iconToken = 0; // the icon load the button waits for
    bool m_iconSet = false;
    tween::Tween m_newTween;
    tween::Tween m_flash;
    events::Delegate<std::int64_t, Core*> m_special;
};

} // namespace vor
