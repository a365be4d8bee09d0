/*
 * Fills and switches one opponent's card. The constructor finds the card's parts by name once;
 * SetData then sends the head and frame to the scripts and writes the name and trophy count
 * directly. Clear drops the references and leaves the scene objects alone.
 */
#include "battle/hud/modes/DuelPlayer.h"

#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/FightData.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

// The scripts find the object by its instance id; nothing when it is missing.
lua::Value ObjectArg(const engine::GameObject* go) {
    // The instance id is widened to 64 bits, so the scripts receive a plain number and no native
    // pointer.
    return go != nullptr ? lua::Value(static_cast<std::int64_t>(go->GetInstanceID())) : lua::Value();
}

} // namespace

DuelPlayer::DuelPlayer(engine::GameObject* root_)
    : root(root_), texHeadObj(hud::Child(root_, "Tex_Head")), texFrameObj(hud::Child(root_, "Tex_Frame")),
      labelName(hud::ChildOf<ui::UILabel>(root_, "Label_Name")),
      labelTrophy(hud::ChildOf<ui::UILabel>(root_, "Label_Trophy")) {}

void DuelPlayer::SetData(const Player& player) {
    VOR_HOOK(&DuelPlayer::SetData, this, player);
    // Head and frame are drawn by the scripts' "ToolHelper", which gets the id of the object to
    // fill. A part the layout lacks is passed as an empty value.
    Network::NetworkHost::CallMethod("ToolHelper", "SetHeadIcon",
                                     {lua::Value(player.faceIcon), ObjectArg(texHeadObj.get()), lua::Value(3)});
    Network::NetworkHost::CallMethod("ToolHelper", "SetHeadFrame",
                                     {lua::Value(player.headFrameId), ObjectArg(texFrameObj.get()), lua::Value(1)});
    // An absent name is formatted as an empty string; the trophy label takes the player's score.
    hud::SetTextIf(labelName.get(), hud::FormatName(player.name.value_or("")));
    hud::SetNumberIf(labelTrophy.get(), player.score);
}

void DuelPlayer::Show() {
    VOR_HOOK(&DuelPlayer::Show, this);
    hud::Switch(root.get(), true);
}

void DuelPlayer::Hide() {
    VOR_HOOK(&DuelPlayer::Hide, this);
    hud::Switch(root.get(), false);
}

void DuelPlayer::Clear() {
    VOR_HOOK(&DuelPlayer::Clear, this);
    root = nullptr;
    texHeadObj = nullptr;
    texFrameObj = nullptr;
    labelName = nullptr;
    labelTrophy = nullptr;
}

} // namespace vor::Logic::Fight
