#pragma once
// DuelReinforce: how many of the local player's reinforcements have joined, of all of them,
// with a short join effect.

#include <cstdint>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor::ui {
class UILabel;
}

namespace vor::Logic::Fight {

class DuelReinforce {
public:
    static constexpr std::int32_t TIME_ADD_SHIP_EFFECT = 3; // seconds

    // `panel` runs the join effect's routine.
    DuelReinforce(engine::MonoBehaviour* panel, engine::GameObject* root);

    void Show();
    void Hide();
    void AddReinforce();
    Routine ShowAddShipEffect();
    void HideAddShipEffect();
    void RefreshReinforce();
    void Clear();

    engine::Ref<engine::MonoBehaviour> monoParent;
    engine::Ref<engine::GameObject> root;
    engine::Ref<ui::UILabel> labelQuantity;
    engine::Ref<engine::GameObject> objAddShipEffect;
    std::int32_t currentAddFriendShip = 0;
};

} // namespace vor::Logic::Fight
