/*
 * Drives the panel through engine objects that Initialize looks up by name and keeps as
 * references. An id gets at most one clone of the UI_Item template inside the grid, paired with a
 * TeamIt record in m_teamCoreList; later calls find that record by id and change its look.
 * Initialize has to run first: until then there is no template or grid, so InitTeamCore adds
 * nothing and the other id calls find no slot. The join effect is independent of the slots and
 * ends through a delayed call.
 */
#include "battle/hud/modes/TeamFightPlane.h"

#include <string>

#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Invoker.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

void TeamFightPlane::Initialize() {
    VOR_HOOK(&TeamFightPlane::Initialize, this);
    Note("Initialize");
    m_curTrans = transform();
    m_curObject = gameObject();
    m_teamCoreList.clear();
    m_nameLabel = hud::ChildOf<ui::UILabel>(gameObject(), "Label_Name");
    m_grid = hud::ChildOf<ui::UIGrid>(gameObject(), "UI_Grid");
    m_item = hud::Child(gameObject(), "UI_Item");
    m_effect = hud::Child(gameObject(), "xzjjr_effect");
    // Clearing the list dropped the records of any rows still in the grid, so the rows go too.
    // Counting down keeps the remaining indices right whether or not a destroyed child leaves at
    // once.
    if (ui::UIGrid* grid = m_grid.get()) {
        for (int i = grid->transform()->childCount() - 1; i >= 0; --i) {
            engine::Object::Destroy(grid->transform()->GetChild(i)->gameObject());
        }
    }
}

bool TeamFightPlane::GetActive() const {
    VOR_HOOK(&TeamFightPlane::GetActive, this);
    engine::GameObject* go = m_curObject.get();
    return go != nullptr && go->activeSelf();
}

void TeamFightPlane::SetActive(bool result) {
    VOR_HOOK(&TeamFightPlane::SetActive, this, result);
    Note("SetActive", result);
    hud::ShowIf(gameObject(), result);
}

void TeamFightPlane::SetPlayerName(const std::string& name) {
    VOR_HOOK(&TeamFightPlane::SetPlayerName, this, name);
    Note("SetPlayerName", name);
    hud::SetTextIf(m_nameLabel.get(), hud::FormatName(name)); // another player's text: escaped and capped
}

void TeamFightPlane::ShowJoin(float time) {
    VOR_HOOK(&TeamFightPlane::ShowJoin, this, time);
    Note("ShowJoin", time);
    engine::GameObject* effect = m_effect.get();
    if (effect == nullptr || effect->activeSelf()) {
        return; // a join while the effect shows does not extend it
    }
    effect->SetActive(true);
    // The delayed call holds a Ref and asks it for the panel again, so it does nothing if the
    // panel is gone by then.
    engine::Ref<TeamFightPlane> self(this);
    engine::Invoker::Invoke(
        this,
        [self] {
            if (TeamFightPlane* plane = self.get()) {
                plane->HideJoin();
            }
        },
        time);
}

void TeamFightPlane::HideJoin() {
    VOR_HOOK(&TeamFightPlane::HideJoin, this);
    hud::ShowIf(m_effect.get(), false);
}

// InitTeamCore refuses a known id, so the first match is the only one. The pointer holds until
// Initialize clears the list.
TeamIt* TeamFightPlane::SlotOf(std::int32_t id) const {
    VOR_HOOK(&TeamFightPlane::SlotOf, this, id);
    for (const auto& slot : m_teamCoreList) {
        if (slot->id == id) {
            return slot.get();
        }
    }
    return nullptr;
}

void TeamFightPlane::Show(TeamIt& slot, TeamIt::Look look) {
    VOR_HOOK(&TeamFightPlane::Show, this, slot, look);
    // The slot call stands first in the test so that the look is applied even without a sink; the
    // text, such as "7 active", is built only for a real change.
    if (slot.Show(look) && ui::ScreenLog::HasSink()) {
        hud::ScreenLine("TeamFightPlane", std::to_string(slot.id) + " " + TeamIt::LookText(look));
    }
}

void TeamFightPlane::InitTeamCore(std::int32_t id, bool isClient) {
    VOR_HOOK(&TeamFightPlane::InitTeamCore, this, id, isClient);
    Note("InitTeamCore", id, isClient);
    engine::GameObject* item = m_item.get();
    ui::UIGrid* grid = m_grid.get();
    if (SlotOf(id) != nullptr || item == nullptr || grid == nullptr) {
        return;
    }
    engine::GameObject* copy = engine::InstantiateClone(item, grid->transform());
    if (copy == nullptr) {
        return;
    }
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    copy->SetName(std::to_string(id));
    copy->SetActive(true);
    auto slot = std::make_unique<TeamIt>();
    slot->id = id;
    // LookUp must come before Show, which switches the objects it finds. A new record counts as
    // changed, so its waiting look is reported too.
    slot->LookUp(copy);
    Show(*slot, TeamIt::Look::Waiting);
    m_teamCoreList.push_back(std::move(slot));
    grid->Reposition();
}

void TeamFightPlane::ActviceTeamCore(std::int32_t id) {
    VOR_HOOK(&TeamFightPlane::ActviceTeamCore, this, id);
    Note("ActviceTeamCore", id);
    if (TeamIt* slot = SlotOf(id)) {
        Show(*slot, TeamIt::Look::Active);
    }
}

// The slot keeps its record and its place in the grid, so a later InitTeamCore with the same id is
// ignored.
void TeamFightPlane::DestoryTeamCore(std::int32_t id) {
    VOR_HOOK(&TeamFightPlane::DestoryTeamCore, this, id);
    Note("DestoryTeamCore", id);
    if (TeamIt* slot = SlotOf(id)) {
        Show(*slot, TeamIt::Look::Destroyed);
    }
}

} // namespace vor::Logic::Fight
