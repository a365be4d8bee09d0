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

} // namespace vor::Logic::Fight
