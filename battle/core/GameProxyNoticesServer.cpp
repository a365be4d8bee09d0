// The façade's handlers of the server's room notices: who is master and whose ships are
// hosted, the seeds and clocks, talent confirmations and their links, guild reinforcements,
// boss hit points and damage lines, players going off and on line, and the connection's
// break and restore.

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "battle/units/ships/Core.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Applies room-level server news to the running battle. FightData behind m_currentData is the
// shared store: the seed notice writes the client's and rivals' seeds there, and the master notice
// reads them when it reseeds GameMathf. Several list notices are measured by WithinBound before
// they are walked. Talent confirmations become processer calls followed by visual links between
// ships. A broken connection saves the time scale in m_oldFightScaleTime, and one of the two
// reconnect handlers later uses it to resume, depending on the battle type.
constexpr std::int32_t kDedicationTalent = 215;
constexpr std::int32_t kTakeTheLeadTalent = 311;
constexpr std::int32_t kBalanceTalent = 314;

// How a master notice is read in each battle type that has one.
enum class MasterRule { None, TwoSide, Guild, Wolf, Duel };

// A type that falls to None has its master notices ignored and does not count as hosted. PVP and
// WTF share one rule.
MasterRule MasterRuleOf(BattleState state) {
    switch (state) {
    case BattleState::PVP:
    case BattleState::WTF:
        return MasterRule::TwoSide;
    case BattleState::GVG:
        return MasterRule::Guild;
    case BattleState::WOLF:
        return MasterRule::Wolf;
    case BattleState::DUEL:
        return MasterRule::Duel;
    default:
        return MasterRule::None;
    }
}

// Derived from the switch above, so a battle type given a rule there also becomes hosted here.
bool IsHostedFamily(BattleState state) {
    return MasterRuleOf(state) != MasterRule::None;
}

// Gives 0 while no rival has a seed, and GameMathf::Seed is then called with that 0.
std::int64_t RivalSeed(const FightData& data) {
    const Player* rival = data.GetRivalryPlayerExistRandomSeed();
    return rival != nullptr ? rival->randomSeed : 0;
}

// Clears the flag as well as setting it, on each player with that id. Null entries are skipped,
// and an unknown id changes nothing.
void MarkHosting(const std::vector<std::shared_ptr<Player>>& players, std::int64_t playerId, bool hosted) {
    for (const auto& player : players) {
        if (player != nullptr && player->uniqueId == playerId) {
            player->SetIsHosting(hosted);
        }
    }
}

// A listed notice over the processers' bound is dropped whole.
bool WithinBound(std::size_t size, std::string_view where) {
    // The bound itself is still accepted: with a bound of 100, a list of 100 passes and one of 101
    // is logged and refused.
    if (size > ProcesserLimits::Instance().maxNoticeEntries) {
        log::ErrorAt(where, "too many entries : " + std::to_string(size));
        return false;
    }
    return true;
}

// The walk does not stop at the first match, so when two ships share an index the later one in the
// list wins. Gives null when none matches.
Core* LastWithIndex(const CoreList& list, std::int32_t index) {
    Core* found = nullptr;
    for (const auto& ref : list) {
        if (Core* core = ref.get(); core != nullptr && core->Index() == index) {
            found = core;
        }
    }
    return found;
}

// Draws one effect from the source to each target. With targets A and B and A as the source,
// withSource gives A to A and A to B; without it only A to B is drawn.
void Link(GameManager* gm, TalentEffectType type, const char* effect, Core* source, const std::vector<Core*>& targets,
          bool withSource) {
    if (gm == nullptr) {
        return;
    }
    for (Core* target : targets) {
        if (withSource || target != source) {
            gm->AddTalentEffect(type, effect, source, target);
        }
    }
}

// The other players' damage to the boss as the screen lists it: "-damage(name)".
std::vector<std::string> BossDamageLines(std::span<const MPlayerToBossDamage> list, std::int64_t clientId) {
    std::vector<std::string> lines;
    for (const MPlayerToBossDamage& entry : list) {
        // This client's own entry is left out, so the result can be empty even when the server's
        // list is not.
        if (entry.playerId == clientId) {
            continue;
        }
        const std::array<std::string, 2> items{std::to_string(entry.damage),
                                               BattleHost::ScreenName(entry.playerName.value())};
        // A damage of 1200 by a player shown as X gives "-1200(X)".
        lines.push_back(Network::FormatPositional("-{0}({1})", items));
    }
    return lines;
}

std::string PlayerLine(const std::string& pattern, const wire::OptString& name) {
    const std::array<std::string, 1> items{BattleHost::ScreenName(name.value())};
    return Network::FormatPositional(pattern, items);
}

// An integral Lua number that fits an int; false otherwise.
bool ReadInt(const lua::Value& value, std::int32_t& out) {
    double number = 0.0;
    // Integers go through double as well. Very large ones may lose digits there, but those lie far
    // outside the int range and are still refused below.
    if (value.GetType() == lua::Type::Integer) {
        number = static_cast<double>(value.AsInteger());
    } else if (value.GetType() == lua::Type::Number) {
        number = value.AsNumber();
    } else {
        return false;
    }
    // 12.0 is accepted as 12, while 12.5 and 3000000000 are refused. The range must be tested
    // before the cast, because converting a double that does not fit is undefined. On failure the
    // out parameter is left untouched.
    if (!std::isfinite(number) || std::trunc(number) != number || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

// Works in two passes over the same list. The first settles this client's own role, the second
// tells the processer about the others; data.isMaster is passed along in the second, so the passes
// cannot be merged without depending on the order of entries.
void GameProxy::onMasterCallback(const S2CNoticeMaster& msg) {
    VOR_HOOK(&GameProxy::onMasterCallback, this, msg);
    IProcesser* p = Processer();
    if (!m_isGaming || p == nullptr || m_currentData == nullptr) {
        return;
    }
    const MasterRule rule = MasterRuleOf(getBattleState());
    if (rule == MasterRule::None || !WithinBound(msg.roomMaster.size(), "GameProxy.onMasterCallback")) {
        return;
    }
    FightData& data = *m_currentData;
    // In a guild battle both the client's id and the delegate's count as own; under the other
    // rules only the client's does.
    const auto isOwn = [&](std::int64_t id) {
        return id == data.clientId || (rule == MasterRule::Guild && id == data.delegateId);
    };
    // In a guild battle this client fights for the delegate, whichever own entry matched.
    const std::int64_t ownId = rule == MasterRule::Guild ? data.delegateId : data.clientId;
    // There is no early exit: if both own ids are listed in a guild battle, each is applied in
    // turn and the later entry's role stays.
    for (const MRoomMaster& entry : msg.roomMaster) {
        if (!isOwn(entry.playerId)) {
            continue;
        }
        // An entry's master value is 1 for the master and 2 for a hosted player; another value is
        // neither.
        data.isMaster = entry.master == 1;
        p->SetMaster(data.isMaster);
        if (data.isMaster) {
            p->SetMasterSyncPath();
        } else {
            p->SetSelfSyncPath();
        }
        p->SetSelfHostingDuel(ownId, entry.master == 2, data.isMaster);
        // Uses the room seed from this entry with the client and rival seeds already stored, so it
        // is repeated whenever an own entry arrives.
        GameMathf::Seed(entry.randomSeed, data.clientSeed, RivalSeed(data));
    }
    for (const MRoomMaster& entry : msg.roomMaster) {
        if (!isOwn(entry.playerId)) {
            p->SetOtherHostingDuel(entry.playerId, entry.master, data.isMaster);
        }
        // WOLF marks players on this side only; DUEL marks both sides. A value other than 2 takes
        // the hosting mark away again.
        if (rule == MasterRule::Wolf || rule == MasterRule::Duel) {
            MarkHosting(data.oneSelfDatas, entry.playerId, entry.master == 2);
        }
        if (rule == MasterRule::Duel) {
            MarkHosting(data.rivalryDatas, entry.playerId, entry.master == 2);
        }
    }
    // Runs once after both passes, even if no own entry was listed; the stored flag is then the
    // one from before.
    if (rule == MasterRule::Wolf) {
        p->SetEnemyHostingWolf(data.isMaster);
    }
}

// Takes over the server's clocks, starts play when the preparation has run out, then stores the
// new seeds and reseeds.
void GameProxy::onRandomSeedCallback(const S2CNoticeRandomSeed& msg) {
    VOR_HOOK(&GameProxy::onRandomSeedCallback, this, msg);
    GameManager* gm = Manager();
    if (gm == nullptr || !m_isGaming || m_currentData == nullptr) {
        return;
    }
    const BattleState state = getBattleState();
    // A hosted battle that is leaving keeps its clocks.
    if (IsHostedFamily(state) && (gm->IsInState(GameState::Retreat) || gm->IsInState(GameState::Cancel))) {
        return;
    }
    FightData& data = *m_currentData;
    // Battles that are neither double nor multiplayer ignore the notice. The bound is tested last,
    // so they do not log an oversized list either.
    if ((!data.isDoubleMode() && !data.isMultiplayer()) ||
        !WithinBound(msg.seeds.size(), "GameProxy.onRandomSeedCallback")) {
        return;
    }
    // A guild battle on auto fight keeps its own preparation time, and the test below then works
    // on that kept value.
    if (!(state == BattleState::GVG && IsAutoFight())) {
        data.curPrepareTime = msg.waitingTime;
    }
    data.curPlayingTime = msg.fightTime;
    // A waiting time of 0 starts play at once, while 3 leaves the state alone. The state test
    // keeps a repeated notice from entering Playing a second time.
    if (data.curPrepareTime < 1 && !gm->IsInState(GameState::Playing)) {
        gm->ChangeState(GameState::Playing);
    }
    for (const MRandomSeed& entry : msg.seeds) {
        // An id that is neither own nor a known rival is skipped.
        if (entry.playerId == data.clientId || (state == BattleState::GVG && entry.playerId == data.delegateId)) {
            data.clientSeed = entry.randomSeed;
        } else if (Player* rival = data.GetRivalryPlayer(entry.playerId)) {
            rival->randomSeed = entry.randomSeed;
        }
    }
    // Must follow the loop, so that the generator sees the client's and the rival's new seeds
    // together.
    GameMathf::Seed(data.masterSeed, data.clientSeed, RivalSeed(data));
}

// Turns the server's answer into ship pointers and runs the talent's actions on them. Indexes that
// match no ship are left out; without a source or a target nothing runs.
void GameProxy::onTriggerTalentCallback(const S2CTriggerTalent& msg) {
    VOR_HOOK(&GameProxy::onTriggerTalentCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    const CoreList& army = LogicRequestAllArmyInGame();
    if (msg.result != 1) {
        // Refused: the talent may try again.
        if (Core* core = Core::GetCoreFromIndex(army, msg.index); core != nullptr && core->Talent() != nullptr) {
            core->Talent()->Reset();
        }
        return;
    }
    // Checked before the nested walk below, whose cost is the army size times the number of
    // targets.
    if (!WithinBound(msg.targets.size(), "GameProxy.onTriggerTalentCallback")) {
        return;
    }
    // The two lists run in parallel: parts[i] belongs to targets[i], so they must grow together.
    // Their order follows the army, not the message: targets 5 (part 1) and 2 (part 0) with ship 2
    // standing first give ships 2, 5 and parts 0, 1. A ship listed twice appears twice.
    std::vector<Core*> targets;
    std::vector<std::int32_t> parts;
    for (const auto& ref : army) {
        Core* core = ref.get();
        if (core == nullptr) {
            continue;
        }
        for (const MTalentTarget& target : msg.targets) {
            if (target.tarIndex == core->Index()) {
                targets.push_back(core);
                parts.push_back(target.partType);
            }
        }
    }
    Core* source = LastWithIndex(army, msg.index);
    if (source == nullptr) {
        // The ship may have died before the confirmation arrived, so the dead are searched when
        // the living have no match.
        source = LastWithIndex(LogicRequestAllDeathArmyInGame(), msg.index);
    }
    if (source == nullptr || targets.empty()) {
        return;
    }
    const Talent* talent = source->Talent() != nullptr ? source->Talent()->Talent() : nullptr;
    GameManager* gm = Manager();
    if (gm != nullptr && gm->IsNetwork() && talent != nullptr && talent->IsServer()) {
        // The server confirms the trigger once; every action of it runs.
        const std::int32_t actions = talent->GetActionCount(msg.triggerIndex);
        for (std::int32_t action = 0; action < actions; ++action) {
            p->CallbackTriggerTalent(msg.triggerIndex, action, source, targets, parts);
        }
    } else {
        // Without a network game or a server talent, just the one action named by the message
        // runs. A source without a talent also ends up here.
        p->CallbackTriggerTalent(msg.triggerIndex, msg.actionIndex, source, targets, parts);
    }
    // Comes after the actions in both branches, and goes by the talent id in the message, not by
    // the source's own talent.
    TriggerTalentEffect(msg.talentId, source, targets);
}

// Purely visual: three talents draw links between the source and its targets, and other ids draw
// nothing.
void GameProxy::TriggerTalentEffect(std::int32_t talentId, Core* sourceCore, const std::vector<Core*>& targets) {
    VOR_HOOK(&GameProxy::TriggerTalentEffect, this, talentId, sourceCore, targets);
    switch (talentId) {
    case kDedicationTalent:
        // The one case here that also links the source to itself when it is among its own targets.
        Link(Manager(), TalentEffectType::Dedication, "Hit00523_t", sourceCore, targets, true);
        break;
    case kTakeTheLeadTalent:
        TakeTheLeadEffect(sourceCore, targets);
        break;
    case kBalanceTalent:
        Link(Manager(), TalentEffectType::Balance, "Line123_blue", sourceCore, targets, false);
        break;
    default:
        break;
    }
}

void GameProxy::TakeTheLeadEffect(Core* sourceCore, const std::vector<Core*>& targets) {
    VOR_HOOK(&GameProxy::TakeTheLeadEffect, this, sourceCore, targets);
    // The source is skipped as a target, and without a manager Link draws nothing.
    Link(Manager(), TalentEffectType::TakeTheLead, "Line123", sourceCore, targets, false);
}

// Lets Lua turn the raw message body into a Player, then stores that player as a rival
// reinforcement with its playing time and preloads its ships. Each failed step returns before
// m_currentData is changed.
void GameProxy::onGvgNewSupportCallback(CNetRecvMsg* msg) {
    VOR_HOOK(&GameProxy::onGvgNewSupportCallback, this, msg);
    constexpr std::string_view where = "GameProxy.onGvgNewSupportCallback";
    if (!m_isGaming || m_currentData == nullptr || msg == nullptr) {
        return;
    }
    // A message without data becomes an empty body, which is still handed to Lua.
    const std::span<const std::uint8_t> body =
        msg->msgData != nullptr ? msg->msgData->stream().Content() : std::span<const std::uint8_t>{};
    if (body.size() > Network::NetSettings::maxFrameLength()) {
        log::ErrorAt(where, "body over the frame limit : " + std::to_string(body.size()));
        return;
    }
    lua::Results call =
        Network::NetworkHost::CallObjectMethod("FightHandle", "ConvertGvgPlayer", {lua::Value::FromBytes(body)});
    // A raised error is logged, whereas a call that succeeds without results ends quietly below.
    if (!call.ok) {
        log::ErrorAt(where, "FightHandle.ConvertGvgPlayer raised an error; the player is not added");
        return;
    }
    const std::vector<lua::Value> results = std::move(call.values);
    if (results.empty()) {
        return; // no Lua game yet
    }
    // Lua must return exactly two values, the player first and the playing time second. Another
    // count or type leaves the pointer null and is reported below.
    Player* raw = results.size() == 2 && results[0].GetType() == lua::Type::Userdata
                      ? results[0].AsUserdata().As<Player>()
                      : nullptr;
    // Joins the ownership the object already has, so the player stays alive after Lua lets go of
    // it. Wrapping the raw pointer in a new shared_ptr would create a second owner and delete it
    // twice. A player no shared_ptr owns gives null here.
    std::shared_ptr<Player> player = raw != nullptr ? raw->weak_from_this().lock() : nullptr;
    std::int32_t playingTime = 0;
    // The order matters: a non-null player proves that there were two results, so only then is
    // results[1] read.
    if (player == nullptr || !ReadInt(results[1], playingTime)) {
        log::ErrorAt(where, "expected a Player and an integer, got " + std::to_string(results.size()) +
                                " value(s) starting with " + results[0].TypeName());
        return;
    }
    auto support = std::make_shared<SupportData>();
    support->overNumber = 0;
    support->player = player;
    support->playingTime = playingTime;
    // The ships get their owner, camp and side before the reinforcement is stored and preloaded.
    for (const auto& ship : player->Spaceships()) {
        if (ship != nullptr) {
            ship->SetRuntimes(player->uniqueId, player->camp, "Rivalry");
        }
    }
    m_currentData->rivalrySupportDatas.push_back(std::move(support));
    if (GameManager* gm = Manager()) {
        // Passes a pointer to the player's own ship list. The entry stored above shares ownership
        // of the player, so the list outlives this call for as long as that entry is kept.
        gm->PreloadSpaceships(&player->Spaceships());
    }
}

namespace {

// Sets hit points to the server's value instead of subtracting damage, so a repeated notice gives
// the same result. Ships not found, or without data, are skipped.
void ApplyBossHp(const CoreList& army, std::span<const MBossInfo> infos) {
    for (const MBossInfo& info : infos) {
        Core* boss = Core::GetCoreFromUniqueId(army, info.shipId);
        if (boss != nullptr && boss->Data() != nullptr) {
            boss->Data()->SetCurHp(info.hp);
            boss->ApplyDamage(0, SpaceshipPart::Core); // refreshes the damage state only
        }
    }
}

} // namespace

void GameProxy::onPgbCorpsBossInfo(const S2CNoticeCorpstBossInfo& msg) {
    VOR_HOOK(&GameProxy::onPgbCorpsBossInfo, this, msg);
    if (m_isGaming && WithinBound(msg.infos.size(), "GameProxy.onPgbCorpsBossInfo")) {
        ApplyBossHp(LogicRequestAllArmyInGame(), msg.infos);
    }
}

// Same treatment as the corps boss notice, only with another message type.
void GameProxy::onRouteBossInfo(const S2CNoticeThreatBossInfo& msg) {
    VOR_HOOK(&GameProxy::onRouteBossInfo, this, msg);
    if (m_isGaming && WithinBound(msg.infos.size(), "GameProxy.onRouteBossInfo")) {
        ApplyBossHp(LogicRequestAllArmyInGame(), msg.infos);
    }
}

void GameProxy::onPgbCorpsBossDamage(const S2CNoticeCorpsBossDamage& msg) {
    VOR_HOOK(&GameProxy::onPgbCorpsBossDamage, this, msg);
    if (m_isGaming && m_currentData != nullptr &&
        WithinBound(msg.damageList.size(), "GameProxy.onPgbCorpsBossDamage")) {
        // Sent even when no lines are left, unlike in onNoticeBossPlayerDamage. The battle type is
        // fixed here rather than read from the running battle.
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::PGB,
                  BossDamageLines(msg.damageList, m_currentData->clientId));
    }
}

void GameProxy::onRouteBossDamage(const S2CNoticeThreatBossDamage& msg) {
    VOR_HOOK(&GameProxy::onRouteBossDamage, this, msg);
    if (m_isGaming && m_currentData != nullptr && WithinBound(msg.damageList.size(), "GameProxy.onRouteBossDamage")) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSSDAMAGE, BattleState::ROUTE,
                  BossDamageLines(msg.damageList, m_currentData->clientId));
    }
}

void GameProxy::onNoticeBossPlayerDamage(const S2CNoticeBossPlayerDamage& msg) {
    VOR_HOOK(&GameProxy::onNoticeBossPlayerDamage, this, msg);
    if (!m_isGaming || m_currentData == nullptr ||
        !WithinBound(msg.damageList.size(), "GameProxy.onNoticeBossPlayerDamage")) {
        return;
    }
    std::vector<std::string> lines = BossDamageLines(msg.damageList, m_currentData->clientId);
    // If only this client's damage was listed, no lines remain and the screen keeps what it shows.
    if (!lines.empty()) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSSDAMAGE, getBattleState(), lines);
    }
}

// Tells the UI in one of two ways, then tells the processer in either case.
void GameProxy::onPvpPlayerOfflineCallback(const S2CNoticeOfflinePvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOfflineCallback, this, msg);
    if (!m_isGaming || m_currentData == nullptr) {
        return;
    }
    // In a duel, a player of this client's camp goes out as the whole message; others become a
    // line in the battle log.
    if (getBattleState() == BattleState::DUEL && msg.camp == m_currentData->clientCamp) {
        Broadcast(FIGHT_MESSAGE::PVP_NOTICE_PLAYER_OFF_LINE, msg);
    } else {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG,
                  PlayerLine(FightRuntimes::Text().PlayerOffLine, msg.playerName), 0);
    }
    if (IProcesser* p = Processer()) {
        p->CallbackPlayerOffline();
    }
}

// Reports the return by the same camp rule as the offline handler, then gives up mastership in the
// processer for double modes.
void GameProxy::onPvpPlayerOnlineCallback(const S2CNoticeReconnectPvP& msg) {
    VOR_HOOK(&GameProxy::onPvpPlayerOnlineCallback, this, msg);
    if (!m_isGaming || m_currentData == nullptr) {
        return;
    }
    if (getBattleState() == BattleState::DUEL && msg.camp == m_currentData->clientCamp) {
        Broadcast(FIGHT_MESSAGE::PVP_NOTICE_PLAYER_ON_LINE, msg);
    } else {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG,
                  PlayerLine(FightRuntimes::Text().PlayerOnline, msg.playerName), 0);
    }
    // The returning player's client takes its ships back; the master flag itself stays.
    if (IProcesser* p = Processer(); p != nullptr && m_currentData->isDoubleMode()) {
        p->SetMaster(false);
    }
}

namespace {

// DUEL and WOLF resume only once the server's reconnect answer is applied.
bool ResumesOnServerAnswer(BattleState state) {
    return state == BattleState::DUEL || state == BattleState::WOLF;
}

// A guided battle paused before the break stays paused.
float ResumeTimeScale(const FightData* data, float oldScale) {
    // Only a full stop carries over. A battle that ran at 0.5 before the break resumes at 1, and
    // so does a guide whose scale is no longer 0 by now.
    const bool pausedGuide = data != nullptr && data->isGuide && oldScale == 0.0f && FightTime::timeScale == 0.0f;
    return pausedGuide ? 0.0f : 1.0f;
}

} // namespace

// Suspends the battle and keeps the returned scale, which ResumeTimeScale needs when the
// connection is back.
void GameProxy::onBattleBrokenConnect() {
    VOR_HOOK(&GameProxy::onBattleBrokenConnect, this);
    if (m_isGaming) {
        m_oldFightScaleTime = LogicRequestSuspendTime();
    }
}

// Restores the time at once for most battle types and then asks for the server's state. DUEL and
// WOLF stay suspended until onReconnectCallback.
void GameProxy::onBattleReconnect() {
    VOR_HOOK(&GameProxy::onBattleReconnect, this);
    if (!m_isGaming) {
        return;
    }
    if (!ResumesOnServerAnswer(getBattleState())) {
        LogicRequestRestoreTime(ResumeTimeScale(m_currentData, m_oldFightScaleTime));
    }
    if (IProcesser* p = Processer()) {
        p->RequestReconnect();
    }
}

void GameProxy::onReconnectCallback(const S2CReconnect& msg) {
    VOR_HOOK(&GameProxy::onReconnectCallback, this, msg);
    if (!m_isGaming) {
        return;
    }
    // The server's state is applied before time is released below, so a DUEL or WOLF battle does
    // not run on with old positions. The data is passed as a view into the message and is valid
    // only as long as the message is.
    if (IProcesser* p = Processer()) {
        p->CallbackReconnect(msg.time, msg.ships, msg.shipLocList, std::span<const std::uint8_t>(msg.data.value()));
    }
    // Counterpart of the test in onBattleReconnect: for a given battle type, just one of the two
    // handlers restores the time.
    if (ResumesOnServerAnswer(getBattleState())) {
        LogicRequestRestoreTime(ResumeTimeScale(m_currentData, m_oldFightScaleTime));
    }
}

} // namespace vor
