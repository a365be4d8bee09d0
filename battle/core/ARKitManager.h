#pragma once
// The AR battle against the computer, one of the ten managers. The AR layer sits above the
// battle: it derives from this and installs its factory; until then the manager is neutral.

#include <functional>
#include <string_view>

#include "battle/rules/BattleManager.h"

namespace vor {

class ARKitManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "ARKitManager";

    // Outside AR nothing is waited for.
    bool IsInitialized() const override { return true; }

    // Shows or hides the through-door view (AR battles against the computer only).
    virtual void onShowThrounghDoor(bool isAction);
    // Closes AR.
    virtual void Dispose();
    // Starts opening the star-gate door; the battle reports it open (LOGIC_2_UI_AR_OPENDOOR).
    virtual void OpenARDoor();
};

} // namespace vor
