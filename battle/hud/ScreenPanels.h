#pragma once
// The battle screen's panels as the presenter drives them: each keeps the calls it gets (see
// PanelRecord) until its own screen work fills it in. Layout-linked ones sit on the layout's
// objects; the presenter adds the others to named widgets.

#include <string>
#include <vector>

#include "battle/core/FightMessage.h"
#include "battle/hud/AIPlane.h"
#include "battle/hud/BattleLogPlane.h"
#include "battle/hud/BossPlane.h"
#include "battle/hud/CaptainPlane.h"
#include "battle/hud/DamagePlane.h"
#include "battle/hud/DialogPlane.h"
#include "battle/hud/DronePlane.h"
#include "battle/hud/DuelPlane.h"
#include "battle/hud/EnginePlane.h"
#include "battle/hud/FacePlane.h"
#include "battle/hud/HintPlane.h"
#include "battle/hud/ModePlane.h"
#include "battle/hud/PanelRecord.h"
#include "battle/hud/QuickChat.h"
#include "battle/hud/ShieldPlane.h"
#include "battle/hud/SkillPlane.h"
#include "battle/hud/SpaceshipPlane.h"
#include "battle/hud/TrainInfoPlane.h"
#include "platform/engine/Component.h"

namespace vor::Logic::Fight {

class FasterPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void Initialize();
    void SetActive(bool state);
    void SetFaster(Core* core, bool isOverlay, std::int32_t maxShipCount);
    void UnSetFaster(Core* core);
    void Selection(Core* core);
    void Free();
};

class WolfPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetActive(bool state);
    void RefreshWaveNum(std::int32_t curWaveIndex, std::int32_t waveCount);
    void ShowBossHub(Core* core);
    void HideBossHub(Core* core);
    void IsShowBossWarn(bool isShow);
    void AddReinforce();
    void ShowResetAllSkill();
};

class TeamFightPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void Initialize();
    void SetActive(bool state);
    void InitTeamCore(std::int32_t index, bool isClient);
    void ActviceTeamCore(std::int32_t index);
    void DestoryTeamCore(std::int32_t index);
    void SetPlayerName(const std::string& playerName);
    void ShowJoin(float seconds);
};

} // namespace vor::Logic::Fight
