#pragma once
// The overhead display of one ship (a plain object the presenter makes per announced ship and
// steps each frame) and the location display of one mission location (a component on its
// display copy). Both place a widget of the UI camera's world where the main camera sees a
// world point.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "battle/hud/widgets/PanelRecord.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class HUDPlane final : public HudPlaneSlot, public PanelRecord {
public:
    static constexpr float Factor = 0.03f;
    static constexpr std::string_view HeadFormat = "Textures/Icon/RoleIcon/Head_3/{0}";

    HUDPlane() = default;
    ~HUDPlane() override;
    HUDPlane(const HUDPlane&) = delete;
    HUDPlane& operator=(const HUDPlane&) = delete;

    void SetContent(engine::GameObject* go, Core* core, engine::Camera* uc);
    // Each frame; the other three run only when it answers true.
    bool UpdateValide();
    void UpdatePosition();
    void UpdateMessage();
    void UpdateContent();
    void Show(bool result);
    // The projecting camera only; the facing test keeps the camera found at set-up.
    void ChangeCamera(engine::Camera* cam);
    void PopChat() {}
    // Releases the portrait, destroys the display and tells the owner, which lets it go.
    void Dispose() override;

    bool disposed() const { return m_disposed; }
    int updateCount() const { return m_updates; }
    engine::GameObject* gameObject() const { return m_go.get(); }
    ui::UIWidget* rootWidget() const { return m_root.get(); }
    bool active() const { return m_active; }
    std::function<void(HUDPlane*)> onDisposed;

private:
    void LookUp(engine::GameObject* go);
    void OnChanged();
    void Unbind();
    void Fade(engine::GameObject* go, float duration, float from, float to);
    void Pulse(int loopsLeft, float start);
    void Line(std::string_view kind, std::string_view text) const;

    // What the every-frame gate reads, together, so a display skipped on an odd frame costs one
    // cache line of its own.
    engine::Ref<Core> m_core;
    engine::Ref<engine::Transform> m_mainCameraTrans;
    engine::Ref<ui::UIWidget> m_root;
    bool m_disposed = false;
    bool m_active = false;
    bool m_show = true;

    engine::Ref<engine::GameObject> m_go;
    engine::Ref<engine::Transform> m_curTrans;
    std::string m_hpSpriteName;
    std::string m_offCurativeHpName = "Hp_purple";
    bool m_isOffCurative = false;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Vector3 m_offset{};
    std::string m_warning;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Vector3 m_direction{};
    bool m_inited = false;
    bool m_sliderFull = false;
    engine::Color m_sliderYan{1.0f, 1.0f, 1.0f, 0.5f};
    std::string m_command;
    bool m_isSettingIcon = false;

    engine::Ref<ui::UISprite> m_hpSprite;
    engine::Ref<ui::TweenAlpha> m_hpTween;
    engine::Ref<ui::UISlider> m_hpSlider;
    engine::Ref<ui::UISlider> m_energySlider;
    engine::Ref<ui::UISprite> m_energySprite;
    engine::Ref<ui::UILabel> m_warningLabel;
    engine::Ref<engine::GameObject> m_specialMark, m_systemMark, m_bubble, m_talentTips, m_selfRegulation,
        m_talentEffects, m_harmUp, m_pveTeam;
    engine::Ref<ui::UILabel> m_bubbleTemplate;
    engine::Ref<ui::UILabel> m_commandLabel;
    engine::Ref<ui::UITexture> m_headTexture;

    std::int32_t m_changedId = 0;
    tween::Tween m_pulse;
    int m_updates = 0;
};

class SpecialPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void Initialize();
    void SetContent(engine::GameObject* obj, engine::Camera* uc, engine::Vector3 of);
    void SetActive(bool state);
    void ChangeCamera(engine::Camera* cam);
    void Dispose();

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> m_curTrans;
    engine::Ref<engine::GameObject> m_target;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<ui::UISprite> m_uiSprite;
    engine::Vector3 m_offset{};
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> m_mainCameraTrans;
    engine::Ref<engine::Transform> m_targetTrans;
    engine::Vector3 m_direction{};
    engine::Vector3 m_uiPosition{};
};

} // namespace vor
