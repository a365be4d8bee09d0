#pragma once
// DuelPlane: the battle screen's panel of DUEL battles (two players against two): the
// opposing players' cards, tips about the teammate's connection, the local player's
// reinforcement counter, the battle clock and the rage-mode stage text. Its parts are made
// the first time the panel is switched on (a panel never shown is never made); from then until
// Clear it listens to the teammate's connection notices and the rage mode on the battle's bus.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/hud/modes/DuelCountDown.h"
#include "battle/hud/modes/DuelPlayer.h"
#include "battle/hud/modes/DuelReinforce.h"
#include "battle/hud/modes/DuelTips.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"

namespace vor {
class RageModeBuffDetailData;
struct S2CNoticeOfflinePvP;
struct S2CNoticeReconnectPvP;
} // namespace vor
namespace vor::ui {
class TweenColor;
class TweenScale;
class UILabel;
} // namespace vor::ui

namespace vor::Logic::Fight {

class DuelPlane final : public engine::MonoBehaviour {
public:
    enum class State : std::int32_t { Disable = 0, Prepare = 1, Playing = 2 };

    void SetState(State state);
    void UpdateCountDown(std::int32_t value);
    void AddReinforce();
    void CustomUpdate();
    void Clear();

    void OnPvpNoticePlayerOffLine(const S2CNoticeOfflinePvP& data);
    void OnPvpNoticePlayerOnLine(const S2CNoticeReconnectPvP& data);
    void OnRageModeShow(RageModeBuffDetailData* rageModeBuffDetailData);
    void ShowDuelPlayers(bool isShow);

    bool isInit = false;
    std::vector<std::unique_ptr<DuelPlayer>> duelPlayers;
    std::unique_ptr<DuelTips> duelTips1;
    std::unique_ptr<DuelTips> duelTips2;
    std::unique_ptr<DuelReinforce> duelReinforce;
    std::unique_ptr<DuelCountDown> duelCountDown;
    engine::Ref<ui::UILabel> labelDescription;
    engine::Ref<ui::TweenColor> tweenColorBg;
    engine::Ref<ui::TweenScale> uiRageAnim2;
    engine::Ref<ui::TweenScale> uiRageAnim3;
    engine::Color yellowLabel = DuelColors::yellowLabel;
    engine::Color redLabel = DuelColors::redLabel;
    engine::Color yellowBg = DuelColors::yellowBg;
    engine::Color redBg = DuelColors::redBg;

protected:
    // The creation step: the engine runs it on the panel's first switch-on.
    void Awake() override;
    // A panel destroyed without Clear still leaves the bus.
    void OnDestroy() override;

private:
    void InitDuelPlayers();
    void InitTeammateInfo();
    void InitRageMode();
    void AddEvent();
    void RemoveEvent();
    void ClearDuelPlayers();
    void ClearTeammateInfo();
    void ClearRageMode();
    void UpdateTeammateInfo();
};

} // namespace vor::Logic::Fight
