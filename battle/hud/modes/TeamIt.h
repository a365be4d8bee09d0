#pragma once
// One slot of the team fight panel: a teammate ship (by its battle index) that may join the
// local side, waiting, active or destroyed.

#include <cstdint>

#include "platform/engine/core/GameObject.h"

namespace vor::Logic::Fight {

class TeamIt {
public:
    enum class Look : std::int8_t { Waiting, Active, Destroyed };

    // Finds the three looks below the slot's copy of the template.
    void LookUp(engine::GameObject* slot);
    // Shows the look; false when it was already shown.
    bool Show(Look look);
    static const char* LookText(Look look);

    std::int32_t id = 0;
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> activate;
    engine::Ref<engine::GameObject> broken;

private:
    Look m_look = Look::Waiting;
    bool m_shown = false;
};

} // namespace vor::Logic::Fight
