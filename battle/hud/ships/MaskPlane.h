#pragma once
// The off-screen marker of a ship, a mission location or the AR door: an arrow pinned to the
// screen edge nearest to the target's projection, turned towards it, hidden while the target
// is on screen. A component on its marker copy; the owner binds, switches and destroys it.

#include "battle/hud/widgets/PanelRecord.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

class MaskPlane final : public engine::MonoBehaviour, public MaskPlaneSlot, public PanelRecord {
public:
    // No main camera: the scene's.
    void SetContent(engine::GameObject* obj, engine::Camera* uc, engine::Camera* mainCam);
    void SetActive(bool state);
    // Destroys the marker's scene object (the ship is gone).
    void Destroy() override;

    bool isActive() const { return m_isActive; }
    engine::Vector3 point() const { return m_point; }
    float timer() const { return m_timer; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Hide();

    engine::Ref<ui::UISprite> m_sprite;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    engine::Ref<engine::GameObject> m_target;
    engine::Vector3 m_point{};
    engine::Rect m_screenRect{};
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> m_mainCameraTrans;
    bool m_isActive = true;
    engine::Ref<engine::Transform> m_targetTrans;
    engine::Vector3 m_direction{};
    engine::Vector3 m_uiPosition{};
    engine::Ref<engine::Transform> m_curTrans;
    float m_timer = 0.0f;
    engine::Ref<ui::TweenAlpha> m_alpha;
};

} // namespace vor::Logic::Fight
