#pragma once
// The overhead display of one ship (a plain object the presenter makes per announced ship) and
// the location display of one mission location (a component on its display copy).

#include <functional>

#include "battle/hud/PanelRecord.h"
#include "battle/ships/ShipViews.h"
#include "platform/engine/Component.h"

namespace vor {

class HUDPlane final : public HudPlaneSlot, public PanelRecord {
public:
    HUDPlane() = default;
    ~HUDPlane() override;
    HUDPlane(const HUDPlane&) = delete;
    HUDPlane& operator=(const HUDPlane&) = delete;

    void SetContent(engine::GameObject* go, Core* core, engine::Camera* uiCamera);
    // Each frame; the other three run only when it answers true.
    bool UpdateValide();
    void UpdatePosition();
    void UpdateMessage();
    void UpdateContent();
    void Show(bool state);
    void ChangeCamera(engine::Camera* mainCamera);
    // Removes the display's widgets and tells the owner, which lets the display go.
    void Dispose() override;

    bool disposed() const { return m_disposed; }
    int updateCount() const { return m_updates; }
    engine::GameObject* gameObject() const { return m_go.get(); }
    std::function<void(HUDPlane*)> onDisposed;

private:
    void Unbind();
    engine::Ref<engine::GameObject> m_go;
    engine::Ref<Core> m_core;
    bool m_disposed = false;
    int m_updates = 0;
};

class SpecialPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void Initialize();
    void SetContent(engine::GameObject* obj, engine::Camera* uiCamera, engine::Vector3 offset);
    void SetActive(bool state);
    void ChangeCamera(engine::Camera* mainCamera);
    void Dispose();
};

} // namespace vor
