#pragma once
// The quick ship-select strip: one card per ship of the own fleet with its hull bar, part
// picture, tactic device marks, pushed warning and selection; a click on a card makes the
// battle camera follow that ship. Refreshed every 0.45 s after all updates, writing a widget
// only when its value changes.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/hud/panels/FasterIt.h"
#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UITable.h"

namespace vor::Logic::Fight {

class FasterPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    using FasterIt = Fight::FasterIt;

    static constexpr std::string_view NameFormat = "Prefabs/ShipHighlight/{0}_Highlight";
    static constexpr std::string_view HeadFormat = "Textures/Icon/RoleIcon/Head_3/{0}";
    static constexpr float RefreshInterval = 0.45f;
    // Below this dot product between the view direction and the way to the ship, the ship is
    // off the view's centre and its pushed warning shows on the card.
    static constexpr float CentreDot = 0.82f;

    FasterPlane();
    ~FasterPlane() override;

    void Initialize();
    void SetActive(bool state);
    void SetFaster(Core* core, bool isOverlay, std::int32_t maxShipCount);
    void UnSetFaster(Core* core);
    void Selection(Core* core);
    void Free();
    void onFasterClick(engine::GameObject* card);

    const std::vector<std::unique_ptr<FasterIt>>& cards() const { return m_list; }
    // The card whose ship is `core`, or nullptr.
    FasterIt* CardOf(const Core* core) const;

protected:
    void LateUpdate() override;

private:
    void Refresh(FasterIt& card, engine::Camera* camera);
    void LoadPicture(FasterIt& card);
    void LoadHead(FasterIt& card);
    // Takes the first card whose ship is gone or dead over for `core`; false when none is free.
    bool TakeOver(Core* core);
    void CardLine(const FasterIt& card, std::string_view what) const;

    engine::Ref<engine::GameObject> m_currentObject;
    engine::Ref<engine::Transform> m_currentTrans;
    engine::Ref<ui::UIGrid> m_grid;
    engine::Ref<engine::GameObject> m_item;
    std::int32_t m_index = 0;
    std::vector<std::unique_ptr<FasterIt>> m_list;
    float m_timer = 0.0f;
    std::int32_t m_length = 0;
    std::uint32_t m_loads = 0; // the serial of the last load started, never reset
    engine::Ref<engine::Camera> m_mainCamera;
};

} // namespace vor::Logic::Fight
