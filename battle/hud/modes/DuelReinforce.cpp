/*
 * Keeps the "joined/total" reinforcement text and plays a timed effect when a ship joins.
 * AddReinforce starts the effect, raises the count and rewrites the label; the effect runs as a
 * routine on the panel given at construction. That routine uses this object after its wait, so
 * Clear must be called before the object is destroyed.
 */
#include "battle/hud/modes/DuelReinforce.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "core/time/HostCoroutineManager.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

DuelReinforce::DuelReinforce(engine::MonoBehaviour* panel, engine::GameObject* root_)
    : monoParent(panel), root(root_), labelQuantity(hud::ChildOf<ui::UILabel>(root_, "Label_Quantity")),
      objAddShipEffect(hud::Child(root_, "xzjjr_effect")) {
    // The count starts at 0, so with three reinforcements the label first reads "0/3", and "1/3"
    // after one AddReinforce.
    RefreshReinforce();
}

void DuelReinforce::Show() {
    VOR_HOOK(&DuelReinforce::Show, this);
    engine::GameObject* go = root.get();
    // Acting only on an inactive root makes repeated calls harmless and writes one log line for
    // each appearance.
    if (go != nullptr && !go->activeSelf()) {
        go->SetActive(true);
        if (ui::UILabel* label = labelQuantity.get()) {
            ui::ScreenLog::Show("DuelPlane", "reinforce", label->text());
        }
    }
}

void DuelReinforce::Hide() {
    VOR_HOOK(&DuelReinforce::Hide, this);
    hud::Switch(root.get(), false);
}

void DuelReinforce::AddReinforce() {
    VOR_HOOK(&DuelReinforce::AddReinforce, this);
    // Without a panel there is nothing to run the routine on; the ship is still counted.
    if (engine::MonoBehaviour* panel = monoParent.get()) {
        HostCoroutineManager::StartCoroutine(panel, ShowAddShipEffect());
    }
    currentAddFriendShip += 1;
    RefreshReinforce();
}

Routine DuelReinforce::ShowAddShipEffect() {
    hud::Switch(objAddShipEffect.get(), true);
    // The routine pauses here for three seconds while the battle goes on, then switches the effect
    // off. DuelPlane may have hidden it earlier for a rage stage.
    co_yield WaitForSeconds(static_cast<float>(TIME_ADD_SHIP_EFFECT));
    HideAddShipEffect();
}

void DuelReinforce::HideAddShipEffect() {
    VOR_HOOK(&DuelReinforce::HideAddShipEffect, this);
    hud::Switch(objAddShipEffect.get(), false);
}

void DuelReinforce::RefreshReinforce() {
    VOR_HOOK(&DuelReinforce::RefreshReinforce, this);
    std::vector<std::int64_t> ships;
    const std::size_t lent = hud::OwnReinforcements(ships);
    const std::array<std::string, 2> items{std::to_string(currentAddFriendShip), std::to_string(lent)};
    const std::string text = Network::FormatPositional("{0}/{1}", items);
    ui::UILabel* label = labelQuantity.get();
    // An unchanged text is neither set nor logged again. A change made while the root is off
    // updates the label silently, and Show logs it later.
    if (label == nullptr || label->text() == text) {
        return;
    }
    label->SetText(text);
    if (root && root->activeSelf()) {
        ui::ScreenLog::Show("DuelPlane", "reinforce", text);
    }
}

void DuelReinforce::Clear() {
    VOR_HOOK(&DuelReinforce::Clear, this);
    // The join effect's routine refers to this counter.
    if (engine::MonoBehaviour* panel = monoParent.get()) {
        // This stops the routines running on the panel, not just one effect, so several pending
        // effects end together.
        HostCoroutineManager::StopAllCoroutines(panel);
    }
    monoParent = nullptr;
    root = nullptr;
    labelQuantity = nullptr;
    objAddShipEffect = nullptr;
}

} // namespace vor::Logic::Fight
