/*
 * Callers set the panel up with Initialize, add slots with InitTeamCore and then address them by
 * id through ActviceTeamCore and DestoryTeamCore, which both go through SlotOf and Show.
 */
#pragma once
// The team fight panel: the teammate's name, one slot per teammate ship that may join the
// local side, and a short join effect.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/modes/TeamIt.h"
#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

class TeamFightPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    using TeamIt = Fight::TeamIt;

    void Initialize();
    bool GetActive() const;
    void SetActive(bool result);
    void SetPlayerName(const std::string& name);
    void ShowJoin(float time);
    void HideJoin();
    void InitTeamCore(std::int32_t id, bool isClient);
    void ActviceTeamCore(std::int32_t id);
    void DestoryTeamCore(std::int32_t id);

    // A view of the live list, not a copy: it grows with InitTeamCore and is emptied by
    // Initialize.
    const std::vector<std::unique_ptr<TeamIt>>& slots() const { return m_teamCoreList; }

private:
    TeamIt* SlotOf(std::int32_t id) const;
    void Show(TeamIt& slot, TeamIt::Look look);

    engine::Ref<ui::UIGrid> m_grid;
    engine::Ref<engine::Transform> m_curTrans;
    engine::Ref<engine::GameObject> m_curObject;
    // The records are held by pointer so that a TeamIt* from SlotOf stays valid when the vector
    // grows.
    std::vector<std::unique_ptr<TeamIt>> m_teamCoreList;
    engine::Ref<engine::GameObject> m_item;
    engine::Ref<ui::UILabel> m_nameLabel;
    engine::Ref<engine::GameObject> m_effect;
};

} // namespace vor::Logic::Fight
