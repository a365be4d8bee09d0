/*
 * Drives the duel loading screen: a view owns four slots, two for the client's side and two for
 * rivals. Show hands the battle's players to the slots, and Update then reads the percentage back
 * out of the screen's label and passes it on. Slot 0 takes that value as it is, the others take it
 * only while they hold a robot. Human players' bars move through the network listener that a slot
 * registers when built and drops when cleared or destroyed.
 */
#include "shell/loading/LoadingDuel.h"

#include "battle/core/GameProxy.h"
#include "battle/rules/FightMessage.h"
#include "net/FightDAL.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/Util.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vor {

namespace {
// Null when the object, the path or the component is missing, so a slot that lacks some widget
// still works; the users test each reference before writing to it.
template <class T> T* Find(engine::GameObject* go, std::string_view path) {
    engine::Transform* t = go != nullptr ? go->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}
engine::GameObject* FindObject(engine::GameObject* go, std::string_view path) {
    engine::Transform* t = go != nullptr ? go->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

// "37" → 37; none for anything that is not a whole number.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "37%"; a number too large for int fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}
} // namespace

// --- one slot ----------------------------------------------------------------------------------

LoadingDuelPlayer::LoadingDuelPlayer(engine::GameObject* slot) : root(slot) {
    texHeadObj = FindObject(slot, "Tex_Head");
    textureObj = FindObject(slot, "Tex_Head/Texture");
    labelTrophy = Find<ui::UILabel>(slot, "Label_Trophy");
    labelName = Find<ui::UILabel>(slot, "Label_Name");
    progressBar = Find<ui::UISlider>(slot, "ProgressBar");
    labelProgress = Find<ui::UILabel>(slot, "ProgressBar/Label_Progress");
    // Must follow the lookups, because it writes 0 to the bar and label found above.
    InitLoadProgress();
    AddEvent();
}

LoadingDuelPlayer::~LoadingDuelPlayer() {
    RemoveEvent();
}

// A null player empties the slot: the widgets keep what they show, but relays and robot progress
// are ignored until a player is set again.
void LoadingDuelPlayer::SetData(std::shared_ptr<Player> value) {
    VOR_HOOK(&LoadingDuelPlayer::SetData, this, value);
    m_player = std::move(value);
    if (!m_player) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& target : {texHeadObj, textureObj}) {
        const lua::Value args[] = {lua::Value(m_player->faceIcon), LuaFramework::LuaBehaviour::ToLua(target.get()),
                                   lua::Value(7)};
        Util::CallMethod("ToolHelper", "SetHeadIcon", args);
    }
    if (labelName) {
        labelName->SetText(m_player->name.value_or(""));
    }
    if (labelTrophy) {
        labelTrophy->SetText(std::to_string(m_player->score));
    }
}

void LoadingDuelPlayer::SetLoadProgress(float p) {
    VOR_HOOK(&LoadingDuelPlayer::SetLoadProgress, this, p);
    if (progressBar) {
        progressBar->SetValue(p);
    }
    if (labelProgress) {
        char text[16];
        // Rounds to the nearest point, so 0.374 gives "37%". One byte of the buffer is held back
        // for the percent sign, which goes where the digits end.
        const auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, static_cast<int>(std::lround(p * 100.0f)));
        *end = '%';
        labelProgress->SetText(std::string_view(text, static_cast<std::size_t>(end - text) + 1));
    }
}

void LoadingDuelPlayer::SetRobotLoadProgress(float p) {
    VOR_HOOK(&LoadingDuelPlayer::SetRobotLoadProgress, this, p);
    if (m_player && m_player->isRobot == 1) {
        // With p at 0.5 and a lead of 0.07 the bar shows 57%; near the end, 0.95 plus 0.07 is cut
        // to 1.
        SetLoadProgress(std::clamp(p + randomAddProgress, 0.0f, 1.0f));
    }
}

void LoadingDuelPlayer::InitLoadProgress() {
    VOR_HOOK(&LoadingDuelPlayer::InitLoadProgress, this);
    // The lead is drawn here and then kept, so a robot stays a steady distance ahead instead of
    // jittering from frame to frame.
    randomAddProgress = engine::Random::Range(0.04f, 0.09f);
    SetLoadProgress(0.0f);
}

void LoadingDuelPlayer::AddEvent() {
    VOR_HOOK(&LoadingDuelPlayer::AddEvent, this);
    if (!m_subscribed) {
        m_subscribed = true;
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::RECEIVE_LOAD_PROGRESS,
                                               events::Delegate<S2CReceiveLoadProgress>(
                                                   this, &LoadingDuelPlayer::OnReceiveLoadProgress));
    }
}

void LoadingDuelPlayer::RemoveEvent() {
    VOR_HOOK(&LoadingDuelPlayer::RemoveEvent, this);
    // Clear and then the destructor both come here; the flag turns the second call into nothing.
    // The delegate names the same object and method as the one registered in AddEvent.
    if (m_subscribed) {
        m_subscribed = false;
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::RECEIVE_LOAD_PROGRESS,
                                                 events::Delegate<S2CReceiveLoadProgress>(
                                                     this, &LoadingDuelPlayer::OnReceiveLoadProgress));
    }
}

void LoadingDuelPlayer::OnReceiveLoadProgress(const S2CReceiveLoadProgress& data) {
    VOR_HOOK(&LoadingDuelPlayer::OnReceiveLoadProgress, this, data);
    // All slots listen to the same message, so the id picks the one it is meant for; 37 becomes
    // 0.37 and 150 becomes 1.
    if (m_player && data.playerId == m_player->uniqueId) {
        // The server's value is outside input: 0..100 only.
        SetLoadProgress(static_cast<float>(std::clamp(data.progress, 0, 100)) / 100.0f);
    }
}

void LoadingDuelPlayer::Clear() {
    VOR_HOOK(&LoadingDuelPlayer::Clear, this);
    RemoveEvent();
    root.reset();
    m_player.reset();
    texHeadObj.reset();
    textureObj.reset();
    labelTrophy.reset();
    labelName.reset();
    labelProgress.reset();
    progressBar.reset();
}

// --- the view ----------------------------------------------------------------------------------

LoadingDuel::LoadingDuel(engine::GameObject* duelRoot, ui::UILabel* percentLabel)
    : root(duelRoot), labelProgress(percentLabel) {
    constexpr std::string_view kSlots[] = {"UI_Self/Self1", "UI_Self/Self2", "UI_Enemy/Enemy1", "UI_Enemy/Enemy2"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot is made even where its scene object is missing, so the four pointers stay set
        // until Clear.
        slots[i] = std::make_unique<LoadingDuelPlayer>(FindObject(duelRoot, kSlots[i]));
    }
}

LoadingDuel::~LoadingDuel() {
    Clear();
}

void LoadingDuel::Show() {
    VOR_HOOK(&LoadingDuel::Show, this);
    if (root) {
        root->SetActive(true);
    }
    if (FightData* data = GameProxy::Instance().LogicRequestGameData()) {
        for (const std::shared_ptr<Player>& p : data->oneSelfDatas) {
            if (p) {
                // The client's own player goes to slot 0, which Update drives directly; a teammate
                // goes to slot 1.
                slots[p->uniqueId == data->clientId ? 0 : 1]->SetData(p);
            }
        }
        // Fewer than two rivals leave the slot without a player.
        for (std::size_t i = 0; i < 2; ++i) {
            if (slots[2 + i]) {
                slots[2 + i]->SetData(i < data->rivalryDatas.size() ? data->rivalryDatas[i] : nullptr);
            }
        }
    }
    SetNextUpdateTime();
}

void LoadingDuel::Hide() {
    VOR_HOOK(&LoadingDuel::Hide, this);
    if (root) {
        root->SetActive(false);
    }
}

void LoadingDuel::Update() {
    VOR_HOOK(&LoadingDuel::Update, this);
    // Both are null after Clear. SetLoadProgress uses the slots unchecked, so this test must come
    // first.
    if (!labelProgress || !slots[0]) {
        return;
    }
    // A label without a number skips the frame.
    const std::optional<int> shown = WholeNumber(labelProgress->text());
    if (!shown) {
        return;
    }
    SetLoadProgress(static_cast<float>(*shown) / 100.0f);
    if (engine::Time::time() > nextUpdateTime) {
        SetNextUpdateTime();
        FightDAL::Instance().C2SSendLoadProgress(static_cast<int32_t>(loadProgress * 100.0f));
    }
}

void LoadingDuel::SetLoadProgress(float value) {
    VOR_HOOK(&LoadingDuel::SetLoadProgress, this, value);
    loadProgress = value;
    slots[0]->SetLoadProgress(value);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        slots[i]->SetRobotLoadProgress(value);
    }
}

void LoadingDuel::SetNextUpdateTime() {
    VOR_HOOK(&LoadingDuel::SetNextUpdateTime, this);
    // Counts from now, not from the missed due time, so a long frame leads to one report and not a
    // burst.
    nextUpdateTime = engine::Time::time() + updateInterval;
}

void LoadingDuel::Clear() {
    VOR_HOOK(&LoadingDuel::Clear, this);
    root.reset();
    labelProgress.reset();
    for (auto& slot : slots) {
        if (slot) {
            slot->Clear();
        }
        slot.reset();
    }
}

} // namespace vor
