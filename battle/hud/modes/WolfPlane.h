#pragma once
// The panel of wolf battles (waves fought by several players together): the wave counter,
// the local player's reinforcement counter, the summed hull of the wave bosses with a boss
// warning, the fill effect after all skills are reset and the battle-rules pop-up. Its
// effects are routines of the panel, so they end when it is switched off.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/hud/widgets/PanelRecord.h"
#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

class WolfPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    static constexpr float TIME_ADD_SHIP_EFFECT = 3.0f;
    static constexpr float TIME_RESET_ALL_SKILL = 5.0f;
    static constexpr float TIME_UPDATE_EFFECT = 3.0f; // the wave and the boss effects

    void SetActive(bool state);
    void RefreshWaveNum(std::int32_t _curWaveIndex, std::int32_t _waveCount);
    void RefreshWare();
    void AddReinforce();
    void ShowResetAllSkill();
    void ShowBossHub(Core* core);
    void HideBossHub(Core* core);
    void IsShowBossWarn(bool isShow);
    void RefreshReinforce();

    Routine ShowAddShipEffect();
    Routine ShowUpdateWareEffect();
    Routine ShowUpdateBossEffect();
    Routine DoShowResetAllSkill();

    bool IsInit() const { return isInit; }
    std::size_t BossCount() const { return bossList.size(); }
    std::int32_t AllMaxHp() const { return allMaxHp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Shows `go` for `seconds` of scaled time; a second run does not restart the first.
    static Routine ShowFor(engine::Ref<engine::GameObject> go, float seconds);
    void Run(Routine routine);

    engine::Ref<engine::GameObject> objReinforce;
    engine::Ref<ui::UILabel> labReinforce;
    engine::Ref<engine::GameObject> objAddShipEffect;
    engine::Ref<engine::GameObject> objFilling;
    engine::Ref<engine::GameObject> objBossHub;
    engine::Ref<ui::UILabel> labBossCurHp;
    engine::Ref<ui::UILabel> labBossMaxHp;
    engine::Ref<ui::UISlider> hpSlider;
    engine::Ref<engine::GameObject> objUpdateBossEffect;
    engine::Ref<engine::GameObject> objWarn;
    engine::Ref<ui::UILabel> labWaveNum;
    engine::Ref<engine::GameObject> objUpdateWareEffect;
    engine::Ref<engine::GameObject> btnBattleTips;
    engine::Ref<engine::GameObject> objBattleTips;
    engine::Ref<engine::GameObject> btnBattleTipsMask;

    std::vector<engine::Ref<Core>> bossList;
    bool isInit = false;
    std::int32_t curWaveIndex = 0;
    std::int32_t waveCount = 0;
    std::int32_t currentAddFriendShip = 0;
    std::int32_t allMaxHp = 0;
    std::int32_t lastAllCurHp = -1;
    bool isRefreshWave = false;
    bool m_hubLine = false;                   // the hub just showed: its line is due with the next sums
    std::vector<std::int64_t> m_reinforceIds; // scratch of the recount
};

} // namespace vor::Logic::Fight
