#pragma once
// The battle screen's panels as the presenter drives them: each keeps the calls it gets (see
// PanelRecord) until its own screen work fills it in. Layout-linked ones sit on the layout's
// objects; the presenter adds the others to named widgets.

#include <string>
#include <vector>

#include "battle/core/FightMessage.h"
#include "battle/hud/AIPlane.h"
#include "battle/hud/BattleLogPlane.h"
#include "battle/hud/CaptainPlane.h"
#include "battle/hud/DamagePlane.h"
#include "battle/hud/DialogPlane.h"
#include "battle/hud/DronePlane.h"
#include "battle/hud/EnginePlane.h"
#include "battle/hud/FasterPlane.h"
#include "battle/hud/HintPlane.h"
#include "battle/hud/PanelRecord.h"
#include "battle/hud/QuickChat.h"
#include "battle/hud/ShieldPlane.h"
#include "battle/hud/SkillPlane.h"
#include "battle/hud/SpaceshipPlane.h"
#include "battle/hud/TeamFightPlane.h"
#include "battle/hud/WolfPlane.h"
#include "platform/engine/Component.h"

namespace vor::Logic::Fight {

class ModePlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetCore(Core* core);
    void Show(bool state);
};

class DuelPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    enum class State : std::int32_t { Disable = 0, Prepare = 1, Playing = 2 };
    void SetState(State state);
    void UpdateCountDown(std::int32_t seconds);
    void AddReinforce();
    // Each frame: counted.
    void CustomUpdate() { ++m_updates; }
    void Clear();
    int updateCount() const { return m_updates; }

private:
    int m_updates = 0;
};

class FacePlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetActive(bool state);
    void PlayEmoji(const std::string& emojiName);
};

class BossPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetActive(bool state);
    void SetDamageActive(bool state);
    void SetContent(Core* core);
    void SetMessage(const std::vector<std::string>& lines);
};

class TrainInfoPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetContent(Core* core);
};

} // namespace vor::Logic::Fight
