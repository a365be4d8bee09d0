/*
 * Routes a received message to the one handler registered for its command id. Two constant row
 * tables fill two maps during construction, and each message is then looked up in the message map
 * before the handler map. Most rows decode the body and broadcast the record on the event bus; the
 * others pass the raw message to a login handler, a data-layer singleton or the bus. The handler
 * map can still be changed after construction, the message map cannot.
 */
#include "net/CClientHandleMessage.h"

#include "messages/AllRecords.h"
#include "net/FightDAL.h"
#include "net/NetworkHost.h"
#include "net/WolfDAL.h"

namespace vor {

namespace {

using Row = CClientHandleMessage::Row;

// Gives each record type a plain function whose address fits Row::handle. One record may serve
// several ids, as S2CSingleHitHp does for 60004 and 60028: BroadCost takes the event name from
// msgID, not from the type.
template <class T> void Notice(CNetRecvMsg& msg) {
    CClientHandleMessage::HandleNotice<T>(msg);
}

// A row handled by the login layer; an empty seam consumes the message without effect.
#define VOR_LOGIN_ROW(id, name)                                                                                        \
    Row {                                                                                                              \
        id, #name, [](CNetRecvMsg& msg) {                                                                              \
            if (auto& handler = Network::NetworkHost::Login().name) {                                                  \
                handler(msg);                                                                                          \
            }                                                                                                          \
        }                                                                                                              \
    }
// The lambda captures nothing, so it converts to the plain function pointer in the row. Instance()
// is called per message, not while the table is built. For example, the row for 60630 is named
// "FightDAL.S2CArInfo" and calls FightDAL::Instance().S2CArInfo(msg).
#define VOR_DAL_ROW(id, dal, method)                                                                                   \
    Row {                                                                                                              \
        id, #dal "." #method, [](CNetRecvMsg& msg) { dal::Instance().method(msg); }                                    \
    }

// The handler map, in registration order (a later row of the same id replaces an earlier one).
const Row kHandleRows[] = {
    {60016, "HandleNoticeMaster", &Notice<S2CNoticeMaster>},
    {60004, "HandleSingleNoticeHit", &Notice<S2CSingleHitHp>},
    {60006, "HandleSingleNoticeUseSkill", &Notice<S2CSingleUseSkill>},
    {60008, "HandleSingleNoticeBuffDamage", &Notice<S2CSingleBuffDamage>},
    {60010, "HandleSingleNoticeUseShield", &Notice<S2CSingleUseShield>},
    {60011, "HandleSingleNoticeCancelShield", &Notice<S2CSingleCancelShield>},
    {60017, "HandleSingleNoticePing", &Notice<S2CPing>},
    {60013, "HandleSingleNoticeSpaceshipOrder", &Notice<S2CSpaceshipOrder>},
    {60012, "HandleSingleNoticePLayEmoji", &Notice<S2CPlayEmoji>},
    {60018, "HandleSingleNoticeReleaseDrone", &Notice<S2CReleaseDrone>},
    {60019, "HandleSingleNoticeCharacterTrigger", &Notice<S2CNoticeCharacterTrigger>},
    {60020, "HandleSingleReconnect", &Notice<S2CReconnect>},
    {60021, "HandleSingleNoticeRandomSeed", &Notice<S2CNoticeRandomSeed>},
    {60024, "HandleSingleNoticeTriggerTalent", &Notice<S2CTriggerTalent>},
    {60025, "HandleSingleNoticeBattleShip", &Notice<S2CNoticeBattleShip>},
    {60026, "HandleSingleNoticeCreateBuff", &Notice<S2CNoticeBuffCreate>},
    {60027, "HandleSingleNoticeEndBuff", &Notice<S2CNoticeBuffEnd>},
    {60028, "HandleSingleNoticShieldHit", &Notice<S2CSingleHitHp>},
    {60031, "HandleSingleNoticCollectFire", &Notice<S2CNoticeCollectFire>},
    {60032, "HandleSingleNoticSkillBuffTrigger", &Notice<S2CNoticeSkillBuffTrigger>},
    {60033, "HandleSingleNoticNpcShipRetreat", &Notice<S2CNoticeNpcShipRetreat>},
    {60034, "HandleSingleNoticShipLocation", &Notice<S2CNoticeShipLocation>},
    {60030, "HandleSingleHitPack", &Notice<S2CUnitHitPack>},
    {60607, "HandlePvpNoticePrepare", &Notice<S2CPvPNoticePrepare>},
    {60609, "HandlePvpNoticeStartFight", &Notice<S2CPvPNoticeStartFight>},
    {60626, "HandlePvpNoticeAttack", &Notice<S2CNoticeAttack>},
    {60611, "HandlePvpNoticeFormation", &Notice<S2CPvPNoticeFormation>},
    {60613, "HandlePvpNoticePath", &Notice<S2CPvPNoticePath>},
    {60615, "HandlePvpNoticeReleaseSkill", &Notice<S2CPvPNoticeReleaseSkill>},
    {60617, "HandlePvpNoticeReadyReleaseSkill", &Notice<S2CPvPNoticeReadyReleaseSkill>},
    {60619, "HandlePvpNoticeCancelReleaseSkill", &Notice<S2CPvPNoticeCancelReleaseSkill>},
    {60621, "HandlePvpNoticeUpdateLoc", &Notice<S2CPvPNoticeUpdateLoc>},
    {60628, "HandlePvpNoticePlayerOnline", &Notice<S2CNoticeReconnectPvP>},
    {60629, "HandlePvpNoticePlayerOffline", &Notice<S2CNoticeOfflinePvP>},
    {60605, "HandlePvpNoticeForceQuit", &Notice<S2CNoticeQuitFight>},
    {60635, "HandleShipGotoBattle", &Notice<S2CShipGotoBattle>},
    VOR_DAL_ROW(60630, FightDAL, S2CArInfo),
    VOR_DAL_ROW(60631, FightDAL, S2CNoticeArInfo),
    VOR_DAL_ROW(60810, FightDAL, S2CQuitAR),
    VOR_DAL_ROW(60811, FightDAL, S2CNoitceQuitAR),
    {60638, "HandleBuffChange", &Notice<S2CBuffChange>},
    {60639, "HandleUnitBubbling", &Notice<S2CUnitBubbling>},
    {60641, "HandleDeviceInfoFlush", &Notice<S2CDeviceInfoFlush>},
    {60599, "HandleGvgNoticeNewSupport", nullptr}, // bound in the constructor (private)
    VOR_LOGIN_ROW(10001, S2CLogin),
    VOR_LOGIN_ROW(10002, S2CAreaList),
    VOR_LOGIN_ROW(20001, S2CCheckLogin),
    VOR_LOGIN_ROW(10008, S2CNoticeArea),
    VOR_LOGIN_ROW(10010, S2CNoticeRealName),
    VOR_DAL_ROW(20059, CommonDAL, S2CNoticeQueue),
    VOR_LOGIN_ROW(10011, S2CQeltAntiAddictionTip),
    VOR_LOGIN_ROW(10014, S2CQeltForceVerify),
    VOR_LOGIN_ROW(10004, S2CReLogin),
    VOR_LOGIN_ROW(20005, S2CGetEncryptInfo),
    VOR_DAL_ROW(60634, FightDAL, S2CFastTalk),
    VOR_DAL_ROW(60636, FightDAL, S2CSendLoadProgress),
    VOR_DAL_ROW(60637, FightDAL, S2CReceiveLoadProgress),
    {60038, "HandleNoticeFallingStone", &Notice<S2CFallingStoneDown>},
    {220066, "HandlePGBNoticeCorpsBossDamage", nullptr}, // bound in the constructor (private)
    {220127, "HandlePGBNoticeCorpsBossInfo", &Notice<S2CNoticeCorpstBossInfo>},
    {410003, "HandleNoticeRouteBossDamage", &Notice<S2CNoticeThreatBossDamage>},
    {410025, "HandleNoticeRouteBossInfo", &Notice<S2CNoticeThreatBossInfo>},
    {220128, "HandleonNoticeBossPlayerDamage", &Notice<S2CNoticeBossPlayerDamage>},
};

// The message map: consulted first; its messages also go on to Lua.
const Row kMsgRows[] = {
    VOR_DAL_ROW(430001, WolfDAL, S2CWolfLoad),
    VOR_DAL_ROW(430020, WolfDAL, S2CWolfGetQuickMsg),
    VOR_DAL_ROW(430010, WolfDAL, S2CWolfEditQuickMsg),
};

#undef VOR_LOGIN_ROW
#undef VOR_DAL_ROW

} // namespace

// Shows the static table as written, not the live map: handlers set through AddHandle don't
// appear, and the two rows bound in the constructor still have a null handle here, so check it
// before calling through a row.
std::span<const CClientHandleMessage::Row> CClientHandleMessage::HandleRows() {
    return kHandleRows;
}

std::span<const CClientHandleMessage::Row> CClientHandleMessage::MsgRows() {
    return kMsgRows;
}

CClientHandleMessage::CClientHandleMessage() {
    for (const Row& row : kHandleRows) {
        // Works on a copy because the rows are const. The two private handlers are put in here,
        // where the class's private members can be named; the table at namespace scope has no
        // access to them.
        void (*handle)(CNetRecvMsg&) = row.handle;
        // The match is by id, so the number in the row must equal the CmdCode value. A row left
        // null would still give the map an entry, which the lookup would find with nothing to
        // call.
        if (row.id == ToInt(CmdCode::GVG_NOTICE_NEW_SUPPORT)) {
            handle = &CClientHandleMessage::HandleGvgNoticeNewSupport;
        } else if (row.id == ToInt(CmdCode::PGB_NOTICE_CORPSBOSSDAMAGE)) {
            handle = &CClientHandleMessage::HandlePGBNoticeCorpsBossDamage;
        }
        // A repeated id overwrites its entry, so HandleCount gives the number of distinct ids, not
        // of rows.
        m_HandleMap[row.id] = handle;
    }
    for (const Row& row : kMsgRows) {
        // No other code in the class writes this map, so its ids are fixed once the constructor
        // ends.
        m_MsgMap[row.id] = row.handle;
    }
}

// Runs at most one handler per message. True means the handler map had the id; false means either
// that the message map handled it or that neither map knows it, so the result alone does not tell
// whether a handler ran.
bool CClientHandleMessage::ClientHandleMessage(CNetRecvMsg& msg) {
    VOR_HOOK(&CClientHandleMessage::ClientHandleMessage, this, msg);
    // Cleared first, so that an unknown id does not leave the previous message's handler recorded
    // as the current one.
    m_message = nullptr;
    const int32_t id = msg.msgID;
    if (auto it = m_MsgMap.find(id); it != m_MsgMap.end()) {
        m_message = &it->second;
        (*m_message)(msg);
        // False although a handler has run: 430001 goes to WolfDAL's S2CWolfLoad, and the caller
        // still gets the same answer as for an unknown id.
        return false;
    }
    if (auto it = m_HandleMap.find(id); it != m_HandleMap.end()) {
        // Points at the map's own element. unordered_map keeps element addresses when it rehashes,
        // so the pointer holds even if the running handler adds another id.
        m_message = &it->second;
        (*m_message)(msg);
        // This reports the lookup, not the outcome: a login row with an empty seam, or a notice
        // whose body fails to decode, returns true as well.
        return true;
    }
    return false;
}

// Adds an id to the handler map or replaces its handler. An action registered for an id that is
// also in the message map, such as 430001, is not reached, because that map is searched first.
void CClientHandleMessage::AddHandle(int32_t code, std::function<void(CNetRecvMsg&)> action) {
    VOR_HOOK(&CClientHandleMessage::AddHandle, this, code, action);
    m_HandleMap[code] = std::move(action);
}

// Decodes nothing itself and hands on a pointer to the caller's message, so listeners must not
// keep it. DeSerializeProtocol leaves the body at its end, so only the first listener to decode it
// gets the data.
void CClientHandleMessage::HandleGvgNoticeNewSupport(CNetRecvMsg& msg) {
    VOR_HOOK(&CClientHandleMessage::HandleGvgNoticeNewSupport, msg);
    // the raw message: listeners read it within the broadcast
    events::EventBus::Instance().Broadcast<CNetRecvMsg*>("GVG_NOTICE_NEW_SUPPORT", &msg);
}

// Differs from HandleNotice in one extra step: the decoded hp also goes to Lua, which is why this
// command needs its own handler.
void CClientHandleMessage::HandlePGBNoticeCorpsBossDamage(CNetRecvMsg& msg) {
    VOR_HOOK(&CClientHandleMessage::HandlePGBNoticeCorpsBossDamage, msg);
    std::optional<S2CNoticeCorpsBossDamage> record = msg.DeSerializeProtocol<S2CNoticeCorpsBossDamage>();
    // A missing or invalid body stops both steps, so neither the listeners nor CorpsPackage get a
    // value from it.
    if (!record) {
        return;
    }
    BroadCost(msg.msgID, *record);
    Network::NetworkHost::CallMethod("CorpsPackage", "SetCorpsBossHp", {lua::Value(record->bossHp)});
}

} // namespace vor
