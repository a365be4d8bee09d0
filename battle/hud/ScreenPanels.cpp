/*
 * Records the calls made to the mode, duel, face, boss and training panels. Each method passes its
 * own name and arguments to Note, so a panel's record shows what it was asked to do.
 */
#include "battle/hud/ScreenPanels.h"

#include "battle/ships/AIController.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void ModePlane::SetCore(Core* core) {
    VOR_HOOK(&ModePlane::SetCore, this, core);
    Note("SetCore", core);
}

void ModePlane::Show(bool state) {
    VOR_HOOK(&ModePlane::Show, this, state);
    Note("Show", state);
}

// The state is recorded as given; no order between Disable, Prepare and Playing is enforced here.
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

// Recorded under its own name, so it stays apart from SetActive, which takes the same kind of
// flag.
void BossPlane::SetDamageActive(bool state) {
    VOR_HOOK(&BossPlane::SetDamageActive, this, state);
    Note("SetDamageActive", state);
}

void BossPlane::SetContent(Core* core) {
    VOR_HOOK(&BossPlane::SetContent, this, core);
    Note("SetContent", core);
}

// All lines go into a single note as one list.
void BossPlane::SetMessage(const std::vector<std::string>& lines) {
    VOR_HOOK(&BossPlane::SetMessage, this, lines);
    Note("SetMessage", lines);
}

// Shares its name with the BossPlane call, but each panel is its own PanelRecord.
void TrainInfoPlane::SetContent(Core* core) {
    VOR_HOOK(&TrainInfoPlane::SetContent, this, core);
    Note("SetContent", core);
}

} // namespace vor::Logic::Fight
