#include "battle/hud/ScreenPanels.h"

#include "battle/ships/AIController.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void FasterPlane::Initialize() {
    VOR_HOOK(&FasterPlane::Initialize, this);
    Note("Initialize");
}

void FasterPlane::SetActive(bool state) {
    VOR_HOOK(&FasterPlane::SetActive, this, state);
    Note("SetActive", state);
}

void FasterPlane::SetFaster(Core* core, bool isOverlay, std::int32_t maxShipCount) {
    VOR_HOOK(&FasterPlane::SetFaster, this, core, isOverlay, maxShipCount);
    Note("SetFaster", core, isOverlay, maxShipCount);
}

void FasterPlane::UnSetFaster(Core* core) {
    VOR_HOOK(&FasterPlane::UnSetFaster, this, core);
    Note("UnSetFaster", core);
}

void FasterPlane::Selection(Core* core) {
    VOR_HOOK(&FasterPlane::Selection, this, core);
    Note("Selection", core);
}

void FasterPlane::Free() {
    VOR_HOOK(&FasterPlane::Free, this);
    Note("Free");
}

void ModePlane::SetCore(Core* core) {
    VOR_HOOK(&ModePlane::SetCore, this, core);
    Note("SetCore", core);
}

void ModePlane::Show(bool state) {
    VOR_HOOK(&ModePlane::Show, this, state);
    Note("Show", state);
}

void WolfPlane::SetActive(bool state) {
    VOR_HOOK(&WolfPlane::SetActive, this, state);
    Note("SetActive", state);
}

void WolfPlane::RefreshWaveNum(std::int32_t curWaveIndex, std::int32_t waveCount) {
    VOR_HOOK(&WolfPlane::RefreshWaveNum, this, curWaveIndex, waveCount);
    Note("RefreshWaveNum", curWaveIndex, waveCount);
}

void WolfPlane::ShowBossHub(Core* core) {
    VOR_HOOK(&WolfPlane::ShowBossHub, this, core);
    Note("ShowBossHub", core);
}

void WolfPlane::HideBossHub(Core* core) {
    VOR_HOOK(&WolfPlane::HideBossHub, this, core);
    Note("HideBossHub", core);
}

void WolfPlane::IsShowBossWarn(bool isShow) {
    VOR_HOOK(&WolfPlane::IsShowBossWarn, this, isShow);
    Note("IsShowBossWarn", isShow);
}

void WolfPlane::AddReinforce() {
    VOR_HOOK(&WolfPlane::AddReinforce, this);
    Note("AddReinforce");
}

void WolfPlane::ShowResetAllSkill() {
    VOR_HOOK(&WolfPlane::ShowResetAllSkill, this);
    Note("ShowResetAllSkill");
}

void DuelPlane::SetState(State state) {
    VOR_HOOK(&DuelPlane::SetState, this, state);
    Note("SetState", state);
}

void DuelPlane::UpdateCountDown(std::int32_t seconds) {
    VOR_HOOK(&DuelPlane::UpdateCountDown, this, seconds);
    Note("UpdateCountDown", seconds);
}

void DuelPlane::AddReinforce() {
    VOR_HOOK(&DuelPlane::AddReinforce, this);
    Note("AddReinforce");
}

void DuelPlane::Clear() {
    VOR_HOOK(&DuelPlane::Clear, this);
    Note("Clear");
}

void FacePlane::SetActive(bool state) {
    VOR_HOOK(&FacePlane::SetActive, this, state);
    Note("SetActive", state);
}

void FacePlane::PlayEmoji(const std::string& emojiName) {
    VOR_HOOK(&FacePlane::PlayEmoji, this, emojiName);
    Note("PlayEmoji", emojiName);
}

void BossPlane::SetActive(bool state) {
    VOR_HOOK(&BossPlane::SetActive, this, state);
    Note("SetActive", state);
}

void BossPlane::SetDamageActive(bool state) {
    VOR_HOOK(&BossPlane::SetDamageActive, this, state);
    Note("SetDamageActive", state);
}

void BossPlane::SetContent(Core* core) {
    VOR_HOOK(&BossPlane::SetContent, this, core);
    Note("SetContent", core);
}

void BossPlane::SetMessage(const std::vector<std::string>& lines) {
    VOR_HOOK(&BossPlane::SetMessage, this, lines);
    Note("SetMessage", lines);
}

void TeamFightPlane::Initialize() {
    VOR_HOOK(&TeamFightPlane::Initialize, this);
    Note("Initialize");
}

void TeamFightPlane::SetActive(bool state) {
    VOR_HOOK(&TeamFightPlane::SetActive, this, state);
    Note("SetActive", state);
}

void TeamFightPlane::InitTeamCore(std::int32_t index, bool isClient) {
    VOR_HOOK(&TeamFightPlane::InitTeamCore, this, index, isClient);
    Note("InitTeamCore", index, isClient);
}

void TeamFightPlane::ActviceTeamCore(std::int32_t index) {
    VOR_HOOK(&TeamFightPlane::ActviceTeamCore, this, index);
    Note("ActviceTeamCore", index);
}

void TeamFightPlane::DestoryTeamCore(std::int32_t index) {
    VOR_HOOK(&TeamFightPlane::DestoryTeamCore, this, index);
    Note("DestoryTeamCore", index);
}

void TeamFightPlane::SetPlayerName(const std::string& playerName) {
    VOR_HOOK(&TeamFightPlane::SetPlayerName, this, playerName);
    Note("SetPlayerName", playerName);
}

void TeamFightPlane::ShowJoin(float seconds) {
    VOR_HOOK(&TeamFightPlane::ShowJoin, this, seconds);
    Note("ShowJoin", seconds);
}

void TrainInfoPlane::SetContent(Core* core) {
    VOR_HOOK(&TrainInfoPlane::SetContent, this, core);
    Note("SetContent", core);
}

} // namespace vor::Logic::Fight
