/*
 * One macro list produces both the CmdCode enum and the lookup tables behind the functions
 * declared at the end, so an id and its name are written only once. Two further lists hold the ids
 * outside the delivery numbering, one for each sending side; each gives an enum and a sorted array
 * of ids. The lists overlap: 10001 stands in all three, 10005 only in the command and server
 * lists, 60035 only in the command and client lists. The lookups take plain int32_t numbers, so an
 * id without a CmdCode member can be asked about too.
 */
#pragma once
// Command ids of the game-server protocol. A member's name is also the event name under which
// a decoded message of that id is published, so names are kept exactly as the protocol spells
// them (SINGLE_BUFF_End, PVP_RECONECT, ...).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// X(name, value) for every command id, grouped by topic.
#define VOR_CMD_CODES(X)                                                                                               \
    /* Connection, login and account */                                                                                \
    X(TESTPORT, 1)                                                                                                     \
    X(CHECK_FUNCTION, 5)                                                                                               \
    X(RESET_GAME, 999)                                                                                                 \
    X(UPLOAD_GUIDE_INDEX, 3003)                                                                                        \
    X(PVE_ENTER_BATTLE_MONSTER, 5001)                                                                                  \
    X(PVE_BATTLE_END_MONSTER, 5004)                                                                                    \
    X(PVP_BATTLEFIELD_DATA, 6002)                                                                                      \
    X(PVP_PLAYER_ALL_IN, 6008)                                                                                         \
    X(PLAT_LOGIN, 10001)                                                                                               \
    X(PLAT_SERVER_LIST, 10002)                                                                                         \
    X(PLAT_LOGIN_CHECK, 10003)                                                                                         \
    X(PLAT_RELOGIN_CHECK, 10004)                                                                                       \
    X(KICK_OFF, 10005)                                                                                                 \
    X(COMMON_HEART_BEAT, 10006)                                                                                        \
    X(SERVER_DOWN, 10007)                                                                                              \
    X(REFRESH_SERVER, 10008)                                                                                           \
    X(NOTICE_KICK_OUT, 10009)                                                                                          \
    X(NOTICE_REAL_NAME, 10010)                                                                                         \
    X(ANTI_ADDICTION_KICK_OUT, 10011)                                                                                  \
    X(KICK_OFF_WITHINFO, 10012)                                                                                        \
    X(ANTI_ADDICTION_FORCE_VERIFY, 10014)                                                                              \
    X(GAME_CHECK_LOGIN, 20001)                                                                                         \
    X(PLAYER_INFO, 20002)                                                                                              \
    X(ENCRYPT_INFO, 20005)                                                                                             \
    X(GAME_NOTICE_UPDATE, 20049)                                                                                       \
    X(NOTICE_LOGIN_QUEUE, 20059)                                                                                       \
    X(COMMON_RESULT, 100000)                                                                                           \
    X(SYNC_MSG_INDEX, 470001)                                                                                          \
    X(GET_CACHE_MSG, 470002)                                                                                           \
    /* Server-validated battle (60000-60039) */                                                                        \
    X(SINGLE_LOADING_FINISH, 60000)                                                                                    \
    X(SINGLE_START_BATTLE, 60001)                                                                                      \
    X(SINGLE_SYNC_STATE, 60002)                                                                                        \
    X(SINGLE_CREATE_UNIT, 60003)                                                                                       \
    X(SINGLE_HIT, 60004)                                                                                               \
    X(SINGLE_UNIT_EXPLODE, 60005)                                                                                      \
    X(SINGLE_USE_SKILL, 60006)                                                                                         \
    X(SINGLE_CREATE_BUFF, 60007)                                                                                       \
    X(SINGLE_BUFF_DAMAGE, 60008)                                                                                       \
    X(SINGLE_BUFF_End, 60009)                                                                                          \
    X(SINGLE_USE_SHIELD, 60010)                                                                                        \
    X(SINGLE_CANCEL_SHIELD, 60011)                                                                                     \
    X(SINGLE_PLAY_EMOJI, 60012)                                                                                        \
    X(SINGLE_SPACESHIP_ORDER, 60013)                                                                                   \
    X(SINGLE_PUSH_FIGHT_MSG, 60015)                                                                                    \
    X(NOTICE_MASTER, 60016)                                                                                            \
    X(SINGLE_PING, 60017)                                                                                              \
    X(SINGLE_RELEASE_DRONE, 60018)                                                                                     \
    X(SINGLE_TRIGGER_CHARACTER, 60019)                                                                                 \
    X(SINGLE_RECONNECT, 60020)                                                                                         \
    X(SINGLE_NOTICE_RANDOMSEED, 60021)                                                                                 \
    X(SINGLE_NOTICE_AIACTION, 60023)                                                                                   \
    X(SINGLE_TRIGGER_TALENT, 60024)                                                                                    \
    X(SINGLE_NOTICE_BATTLESHIP, 60025)                                                                                 \
    X(SINGLE_NOTICE_CREATEBUFF, 60026)                                                                                 \
    X(SINGLE_NOTICE_ENDBUFF, 60027)                                                                                    \
    X(SINGLE_NOTICE_SHIELD_HIT, 60028)                                                                                 \
    X(SINGLE_BACK_CREATE_FIGHT, 60029)                                                                                 \
    X(SINGLE_UNIT_HIT_PACK, 60030)                                                                                     \
    X(SINGLE_COLLECT_FIRE, 60031)                                                                                      \
    X(SINGLE_SKILLBUFF_TRIGGER, 60032)                                                                                 \
    X(SINGLE_NPC_SHIP_RETREAT, 60033)                                                                                  \
    X(SINGLE_SHIP_LOCATION, 60034)                                                                                     \
    X(SINGLE_CLIENT_TO_BACK, 60035)                                                                                    \
    X(SINGLE_BACK_TO_CLIENT, 60036)                                                                                    \
    X(CHANGE_FILED_SPEED, 60037)                                                                                       \
    X(FALLING_STONE, 60038)                                                                                            \
    X(SINGLE_NOTIFY_FIGHT, 60039)                                                                                      \
    /* Group battle against computer waves (60401-60427) */                                                            \
    X(GVE_LOADING_FINISH, 60401)                                                                                       \
    X(GVE_NOTICE_PREPARE, 60402)                                                                                       \
    X(GVE_START_FIGHT, 60403)                                                                                          \
    X(GVE_NOTICE_STARTFIGHT, 60404)                                                                                    \
    X(GVE_FORMATION, 60405)                                                                                            \
    X(GVE_NOTICE_FORMATION, 60406)                                                                                     \
    X(GVE_MOVE_PATH, 60407)                                                                                            \
    X(GVE_NOTICE_PATH, 60408)                                                                                          \
    X(GVE_RELEASESKILL, 60409)                                                                                         \
    X(GVE_NOTICE_RELEASESKILL, 60410)                                                                                  \
    X(GVE_READY_RELEASESKILL, 60411)                                                                                   \
    X(GVE_NOTICE_READY_RELEASESKILL, 60412)                                                                            \
    X(GVE_CANCEL_RELEASESKILL, 60413)                                                                                  \
    X(GVE_NOTICE_CANCEL_RELEASESKILL, 60414)                                                                           \
    X(GVE_UPDATELOC, 60415)                                                                                            \
    X(GVE_NOTICE_UPDATELOC, 60416)                                                                                     \
    X(GVE_BATTLE_SETTLEMENT, 60417)                                                                                    \
    X(GVE_GET_DIEFLEET, 60420)                                                                                         \
    X(GVE_RELIVE, 60421)                                                                                               \
    X(GVE_NOTICE_RELIVE, 60422)                                                                                        \
    X(GVE_NOTICE_JOIN, 60423)                                                                                          \
    X(GVE_UPDATE_AI_INDEX, 60425)                                                                                      \
    X(GVE_UPDATE_SHIP_INFO, 60426)                                                                                     \
    X(GVE_LEAVE_BATTLE, 60427)                                                                                         \
    /* Two-side, AR and guild-war battle */                                                                            \
    X(GVG_NOTICE_NEW_SUPPORT, 60599)                                                                                   \
    X(PVP_FORCE_QUIT, 60601)                                                                                           \
    X(PVP_NOTICE_FORCE_QUIT, 60605)                                                                                    \
    X(PVP_LOADING_FINISH, 60606)                                                                                       \
    X(PVP_NOTICE_PREPARE, 60607)                                                                                       \
    X(PVP_START_FIGHT, 60608)                                                                                          \
    X(PVP_NOTICE_STARTFIGHT, 60609)                                                                                    \
    X(PVP_FORMATION, 60610)                                                                                            \
    X(PVP_NOTICE_FORMATION, 60611)                                                                                     \
    X(PVP_MOVE_PATH, 60612)                                                                                            \
    X(PVP_NOTICE_PATH, 60613)                                                                                          \
    X(PVP_RELEASESKILL, 60614)                                                                                         \
    X(PVP_NOTICE_RELEASESKILL, 60615)                                                                                  \
    X(PVP_READY_RELEASESKILL, 60616)                                                                                   \
    X(PVP_NOTICE_READY_RELEASESKILL, 60617)                                                                            \
    X(PVP_CANCEL_RELEASESKILL, 60618)                                                                                  \
    X(PVP_NOTICE_CANCEL_RELEASESKILL, 60619)                                                                           \
    X(PVP_UPDATELOC, 60620)                                                                                            \
    X(PVP_NOTICE_UPDATELOC, 60621)                                                                                     \
    X(PVP_ATTACK, 60625)                                                                                               \
    X(PVP_NOTICE_ATTACK, 60626)                                                                                        \
    X(PVP_RECONECT, 60627)                                                                                             \
    X(PVP_NOTICE_PLAYERONLINE, 60628)                                                                                  \
    X(PVP_NOTICE_PLAYEROFFLINE, 60629)                                                                                 \
    X(PVP_AR_MAPINFO, 60630)                                                                                           \
    X(PVP_AR_NOTICE_MAPINFO, 60631)                                                                                    \
    X(PVP_SAVE_FRAMATION, 60632)                                                                                       \
    X(PVP_LOADING_SHOW, 60633)                                                                                         \
    X(PVP_FAST_TALK, 60634)                                                                                            \
    X(SHIP_GOTO_BATTLE, 60635)                                                                                         \
    X(SEND_LOAD_PROGRESS, 60636)                                                                                       \
    X(RECEIVE_LOAD_PROGRESS, 60637)                                                                                    \
    X(PVP_BUFF_CHANGE, 60638)                                                                                          \
    X(PVP_UNIT_BUBBLING, 60639)                                                                                        \
    X(PVP_CHANGE_ATTACKTARGET, 60640)                                                                                  \
    X(PVP_DEVICE_FLUSH, 60641)                                                                                         \
    X(PVP_AR_QUIT, 60810)                                                                                              \
    X(PVP_AR_NOTICE_QUIT, 60811)                                                                                       \
    /* Battle settlements and battle reports */                                                                        \
    X(PVE_BATTLE_SETTLEMENT, 60101)                                                                                    \
    X(PVD_BATTLE_SETTLEMENT, 60201)                                                                                    \
    X(PVR_BATTLE_SETTLEMENT, 60301)                                                                                    \
    X(GVG_BATTLE_SETTLEMENT, 60598)                                                                                    \
    X(PVP_BATTLE_SETTLEMENT, 60604)                                                                                    \
    X(PVG_BATTLE_SETTLEMENT, 60700)                                                                                    \
    X(WTF_BATTLE_SETTLEMENT, 60804)                                                                                    \
    X(PVU_BATTLE_SETTLEMENT, 160008)                                                                                   \
    X(UPLOAD_REPORT, 160011)                                                                                           \
    X(PGB_BATTLE_SETTLEMENT, 220067)                                                                                   \
    X(GVG_UPLOAD_REPORT, 220109)                                                                                       \
    X(TACTICE_BATTLESETTLEMENT, 300006)                                                                                \
    X(PVB_BATTLE_SETTLEMENT, 320003)                                                                                   \
    X(MINE_BATTLESETTLEMENT, 330004)                                                                                   \
    X(MNV_BATTLE_SETTLEMENT, 340003)                                                                                   \
    X(PTE_BATTLE_SETTLEMENT, 350007)                                                                                   \
    X(ROUTE_BATTLE_SETTLEMENT, 410004)                                                                                 \
    X(MILITARY_BATTLE_SETTLEMENT, 420010)                                                                              \
    X(MILITARY_UPLOAD_REPORT, 420011)                                                                                  \
    X(WOLF_BATTLE_SETTLEMENT, 430011)                                                                                  \
    X(DUEL_BATTLE_SETTLEMENT, 440023)                                                                                  \
    /* Wolf-pack mode */                                                                                               \
    X(WOLF_LOAD, 430001)                                                                                               \
    X(WOLF_EDIT_QUICK_MSG, 430010)                                                                                     \
    X(WOLF_QUICK_MSG, 430020)                                                                                          \
    /* Boss notices, guild-war support and chat */                                                                     \
    X(CHAT_GROUPCHAT, 190001)                                                                                          \
    X(GVG_CONFLICT_SUPPORT, 220056)                                                                                    \
    X(PGB_NOTICE_CORPSBOSSDAMAGE, 220066)                                                                              \
    X(PGB_NOTICE_CORPSBOSSINFO, 220127)                                                                                \
    X(NOTICE_BOSS_PLAYER_DAMAGE, 220128)                                                                               \
    X(ROUTE_NOTICE_BOSSDAMAGE, 410003)                                                                                 \
    X(ROUTE_NOTICE_BOSSINFO, 410025)

// Client commands sent without a delivery index (index 0, the counter does not advance).
#define VOR_UNCACHE_CLIENT_CMDS(X)                                                                                     \
    X(UC_PLAT_LOGIN, 10001)                                                                                            \
    X(UC_PLAT_RELOGIN_CHECK, 10004)                                                                                    \
    X(UC_COMMON_HEART_BEAT, 10006)                                                                                     \
    X(UC_GAME_CHECK_LOGIN, 20001)                                                                                      \
    X(UC_ENCRYPT_INFO, 20005)                                                                                          \
    X(UC_SYNC_MSG_INDEX, 470001)                                                                                       \
    X(UC_GET_CACHE_MSG, 470002)                                                                                        \
    X(UC_SINGLE_LOADING_FINISH, 60000)                                                                                 \
    X(UC_SINGLE_START_BATTLE, 60001)                                                                                   \
    X(UC_SINGLE_SYNC_STATE, 60002)                                                                                     \
    X(UC_SINGLE_CREATE_UNIT, 60003)                                                                                    \
    X(UC_SINGLE_HIT, 60004)                                                                                            \
    X(UC_SINGLE_UNIT_EXPLODE, 60005)                                                                                   \
    X(UC_SINGLE_USE_SKILL, 60006)                                                                                      \
    X(UC_SINGLE_CREATE_BUFF, 60007)                                                                                    \
    X(UC_SINGLE_BUFF_DAMAGE, 60008)                                                                                    \
    X(UC_SINGLE_BUFF_End, 60009)                                                                                       \
    X(UC_SINGLE_USE_SHIELD, 60010)                                                                                     \
    X(UC_SINGLE_CANCEL_SHIELD, 60011)                                                                                  \
    X(UC_SINGLE_PLAY_EMOJI, 60012)                                                                                     \
    X(UC_SINGLE_SPACESHIP_ORDER, 60013)                                                                                \
    X(UC_SINGLE_PING, 60017)                                                                                           \
    X(UC_SINGLE_RELEASE_DRONE, 60018)                                                                                  \
    X(UC_SINGLE_TRIGGER_CHARACTER, 60019)                                                                              \
    X(UC_SINGLE_RECONNECT, 60020)                                                                                      \
    X(UC_SINGLE_NOTICE_RANDOMSEED, 60021)                                                                              \
    X(UC_SINGLE_NOTICE_AIACTION, 60023)                                                                                \
    X(UC_SINGLE_TRIGGER_TALENT, 60024)                                                                                 \
    X(UC_SINGLE_NOTICE_BATTLESHIP, 60025)                                                                              \
    X(UC_SINGLE_NOTICE_CREATEBUFF, 60026)                                                                              \
    X(UC_SINGLE_NOTICE_ENDBUFF, 60027)                                                                                 \
    X(UC_SINGLE_NOTICE_SHIELD_HIT, 60028)                                                                              \
    X(UC_SINGLE_UNIT_HIT_PACK, 60030)                                                                                  \
    X(UC_SINGLE_COLLECT_FIRE, 60031)                                                                                   \
    X(UC_SINGLE_SKILLBUFF_TRIGGER, 60032)                                                                              \
    X(UC_SINGLE_NPC_SHIP_RETREAT, 60033)                                                                               \
    X(UC_SINGLE_SHIP_LOCATION, 60034)                                                                                  \
    X(UC_SINGLE_CLIENT_TO_BACK, 60035)                                                                                 \
    X(UC_SINGLE_BACK_TO_CLIENT, 60036)                                                                                 \
    X(UC_CHANGE_FILED_SPEED, 60037)                                                                                    \
    X(UC_FILLING_STONE, 60038)                                                                                         \
    X(UC_SINGLE_NOTIFY_FIGHT, 60039)                                                                                   \
    X(UC_PVP_FORCE_QUIT, 60601)                                                                                        \
    X(UC_PVP_LOADING_FINISH, 60606)                                                                                    \
    X(UC_PVP_START_FIGHT, 60608)                                                                                       \
    X(UC_PVP_FORMATION, 60610)                                                                                         \
    X(UC_PVP_MOVE_PATH, 60612)                                                                                         \
    X(UC_PVP_RELEASESKILL, 60614)                                                                                      \
    X(UC_PVP_READY_RELEASESKILL, 60616)                                                                                \
    X(UC_PVP_CANCEL_RELEASESKILL, 60618)                                                                               \
    X(UC_PVP_UPDATELOC, 60620)                                                                                         \
    X(UC_PVP_ATTACK, 60625)                                                                                            \
    X(UC_PVP_RECONECT, 60627)                                                                                          \
    X(UC_PVP_AR_MAPINFO, 60630)                                                                                        \
    X(UC_PVP_AR_NOTICE_MAPINFO, 60631)                                                                                 \
    X(UC_PVP_FAST_TALK, 60634)                                                                                         \
    X(UC_SHIP_GOTO_BATTLE, 60635)                                                                                      \
    X(UC_SEND_LOAD_PROGRESS, 60636)                                                                                    \
    X(UC_SHIP_CHANGE_TARGET, 60640)

// Server commands that arrive without a delivery index. 10013 has no CmdCode member.
#define VOR_UNCACHE_SERVER_CMDS(X)                                                                                     \
    X(US_PLAT_LOGIN, 10001)                                                                                            \
    X(US_PLAT_SERVER_LIST, 10002)                                                                                      \
    X(US_LOGIN_SERVER_CHECK, 10003)                                                                                    \
    X(US_PLAT_RELOGIN_CHECK, 10004)                                                                                    \
    X(US_KICK_OFF, 10005)                                                                                              \
    X(US_COMMON_HEART_BEAT, 10006)                                                                                     \
    X(US_SERVER_DOWN, 10007)                                                                                           \
    X(US_NOTICE_AREA, 10008)                                                                                           \
    X(US_CLOSE_KICK_OFF, 10009)                                                                                        \
    X(US_REAL_NAME, 10010)                                                                                             \
    X(US_KICK_OFF_WITH_REASON, 10012)                                                                                  \
    X(US_QELT_ANTI_ADDICTION_TIP, 10013)                                                                               \
    X(US_QELT_FORCE_VERIFY, 10014)                                                                                     \
    X(US_GAME_CHECK_LOGIN, 20001)                                                                                      \
    X(US_ENCRYPT_INFO, 20005)                                                                                          \
    X(US_SYNC_MSG_INDEX, 470001)                                                                                       \
    X(US_GET_CACHE_MSG, 470002)                                                                                        \
    X(US_SINGLE_LOADING_FINISH, 60000)                                                                                 \
    X(US_SINGLE_START_BATTLE, 60001)                                                                                   \
    X(US_SINGLE_SYNC_STATE, 60002)                                                                                     \
    X(US_SINGLE_CREATE_UNIT, 60003)                                                                                    \
    X(US_SINGLE_HIT, 60004)                                                                                            \
    X(US_SINGLE_UNIT_EXPLODE, 60005)                                                                                   \
    X(US_SINGLE_USE_SKILL, 60006)                                                                                      \
    X(US_SINGLE_CREATE_BUFF, 60007)                                                                                    \
    X(US_SINGLE_BUFF_DAMAGE, 60008)                                                                                    \
    X(US_SINGLE_BUFF_End, 60009)                                                                                       \
    X(US_SINGLE_USE_SHIELD, 60010)                                                                                     \
    X(US_SINGLE_CANCEL_SHIELD, 60011)                                                                                  \
    X(US_SINGLE_PLAY_EMOJI, 60012)                                                                                     \
    X(US_SINGLE_SPACESHIP_ORDER, 60013)                                                                                \
    X(US_SINGLE_PUSH_FIGHT_MSG, 60015)                                                                                 \
    X(US_NOTICE_MASTER, 60016)                                                                                         \
    X(US_SINGLE_PING, 60017)                                                                                           \
    X(US_SINGLE_RELEASE_DRONE, 60018)                                                                                  \
    X(US_SINGLE_TRIGGER_CHARACTER, 60019)                                                                              \
    X(US_SINGLE_RECONNECT, 60020)                                                                                      \
    X(US_SINGLE_NOTICE_RANDOMSEED, 60021)                                                                              \
    X(US_SINGLE_NOTICE_AIACTION, 60023)                                                                                \
    X(US_SINGLE_TRIGGER_TALENT, 60024)                                                                                 \
    X(US_SINGLE_NOTICE_BATTLESHIP, 60025)                                                                              \
    X(US_SINGLE_NOTICE_CREATEBUFF, 60026)                                                                              \
    X(US_SINGLE_NOTICE_ENDBUFF, 60027)                                                                                 \
    X(US_SINGLE_NOTICE_SHIELD_HIT, 60028)                                                                              \
    X(US_SINGLE_UNIT_HIT_PACK, 60030)                                                                                  \
    X(US_SINGLE_COLLECT_FIRE, 60031)                                                                                   \
    X(US_SINGLE_SKILLBUFF_TRIGGER, 60032)                                                                              \
    X(US_SINGLE_NPC_SHIP_RETREAT, 60033)                                                                               \
    X(US_SINGLE_SHIP_LOCATION, 60034)                                                                                  \
    X(US_CHANGE_FILED_SPEED, 60037)                                                                                    \
    X(US_FILLING_STONE, 60038)                                                                                         \
    X(US_SINGLE_NOTIFY_FIGHT, 60039)                                                                                   \
    X(US_GVE_RELEASESKILL, 60409)                                                                                      \
    X(US_GVE_NOTICE_RELEASESKILL, 60410)                                                                               \
    X(US_GVE_READY_RELEASESKILL, 60411)                                                                                \
    X(US_GVE_NOTICE_READY_RELEASESKILL, 60412)                                                                         \
    X(US_GVE_CANCEL_RELEASESKILL, 60413)                                                                               \
    X(US_GVE_NOTICE_CANCEL_RELEASESKILL, 60414)                                                                        \
    X(US_PVP_FORCE_QUIT, 60601)                                                                                        \
    X(US_PVP_NOTICE_FORCE_QUIT, 60605)                                                                                 \
    X(US_PVP_NOTICE_PREPARE, 60607)                                                                                    \
    X(US_PVP_NOTICE_STARTFIGHT, 60609)                                                                                 \
    X(US_PVP_FORMATION, 60610)                                                                                         \
    X(US_PVP_NOTICE_FORMATION, 60611)                                                                                  \
    X(US_PVP_MOVE_PATH, 60612)                                                                                         \
    X(US_PVP_NOTICE_PATH, 60613)                                                                                       \
    X(US_PVP_RELEASESKILL, 60614)                                                                                      \
    X(US_PVP_NOTICE_RELEASESKILL, 60615)                                                                               \
    X(US_PVP_READY_RELEASESKILL, 60616)                                                                                \
    X(US_PVP_NOTICE_READY_RELEASESKILL, 60617)                                                                         \
    X(US_PVP_CANCEL_RELEASESKILL, 60618)                                                                               \
    X(US_PVP_NOTICE_CANCEL_RELEASESKILL, 60619)                                                                        \
    X(US_PVP_UPDATELOC, 60620)                                                                                         \
    X(US_PVP_NOTICE_UPDATELOC, 60621)                                                                                  \
    X(US_PVP_ATTACK, 60625)                                                                                            \
    X(US_PVP_NOTICE_ATTACK, 60626)                                                                                     \
    X(US_PVP_RECONECT, 60627)                                                                                          \
    X(US_PVP_NOTICE_PLAYERONLINE, 60628)                                                                               \
    X(US_PVP_NOTICE_PLAYEROFFLINE, 60629)                                                                              \
    X(US_PVP_AR_MAPINFO, 60630)                                                                                        \
    X(US_PVP_AR_NOTICE_MAPINFO, 60631)                                                                                 \
    X(US_PVP_LOADING_SHOW, 60633)                                                                                      \
    X(US_PVP_FAST_TALK, 60634)                                                                                         \
    X(US_SHIP_GOTO_BATTLE, 60635)                                                                                      \
    X(US_SEND_LOAD_PROGRESS, 60636)                                                                                    \
    X(US_RECEIVE_LOAD_PROGRESS, 60637)                                                                                 \
    X(US_BUFF_CHANGE, 60638)                                                                                           \
    X(US_UNIT_BOBBLING, 60639)                                                                                         \
    X(US_SHIP_CHANGE_TARGET, 60640)                                                                                    \
    X(US_DEVICE_FLUSH, 60641)                                                                                          \
    X(US_PVE_NOTICE_CORPS_INFO, 220127)                                                                                \
    X(US_PVE_NOTICE_Threat_INFO, 410025)

namespace vor {

// Turns a list entry into an enumerator with its value written out: X(KICK_OFF, 10005) becomes
// KICK_OFF = 10005 and a comma, which is allowed after the last entry as well. Because no value is
// implied by position, entries can be moved or regrouped without changing a number. The macro
// serves the three enums and is undefined right after them, so it does not reach the including
// files. The list macros stay defined, since the tables of names and ids are expanded from them
// again. A name must not be a macro already, or the enumerator would be replaced by its expansion.
#define VOR_CMD_MEMBER(name, value) name = value,
// The members keep the topic order of the list, not numeric order: COMMON_RESULT (100000) is
// declared before SINGLE_LOADING_FINISH (60000). AllCmdCodes gives them sorted. The fixed
// underlying type means that any int32_t can be cast to CmdCode with a defined result, even if no
// member has that value, so a cast alone does not prove that a command is known; a non-empty
// CmdCodeName does. A new command needs one new list entry, and the enum and both lookup tables
// follow from it. Renaming a member also changes the text that CmdCodeName returns and
// CmdCodeFromName accepts.
enum class CmdCode : int32_t { VOR_CMD_CODES(VOR_CMD_MEMBER) };
// Every value here also belongs to a CmdCode member, but the names do not always agree once the
// UC_ prefix is removed: UC_FILLING_STONE and FALLING_STONE are both 60038, UC_SHIP_CHANGE_TARGET
// and PVP_CHANGE_ATTACKTARGET are both 60640. Match the two enums by number, never by name. They
// are separate scoped types, so comparing them takes a conversion to int32_t on both sides. Adding
// or removing an entry also means changing the expected count of 59 that is asserted beside the id
// tables.
enum class UncacheClientCmd : int32_t { VOR_UNCACHE_CLIENT_CMDS(VOR_CMD_MEMBER) };
// Not simply a larger version of the client set: 60035, 60036, 60606 and 60608 are in the client
// list only, while ids such as 10005 and 60409 are in this one only. US_QELT_ANTI_ADDICTION_TIP
// (10013) has no counterpart in CmdCode, so IsUncacheServerCmd(10013) is true while
// CmdCodeName(10013) is empty; code that drops ids without a name before asking for membership
// would lose it. Names differ here too, as with US_LOGIN_SERVER_CHECK and PLAT_LOGIN_CHECK, both
// 10003. The expected count asserted beside the id tables is 92.
enum class UncacheServerCmd : int32_t { VOR_UNCACHE_SERVER_CMDS(VOR_CMD_MEMBER) };
#undef VOR_CMD_MEMBER

// A scoped enum does not convert to a number by itself, and the lookups below take int32_t, so a
// member passes through here first: CmdCodeName(ToInt(CmdCode::PLAT_LOGIN)) gives "PLAT_LOGIN".
// Being constexpr, it also works in case labels and other constants. It accepts CmdCode only;
// members of the two uncache enums need a cast of their own.
constexpr int32_t ToInt(CmdCode c) {
    // The enum's underlying type is int32_t, so the cast changes only the type and loses nothing,
    // also for a CmdCode that was cast from an id without a member.
    return static_cast<int32_t>(c);
}

// The member name of a command id ("NOTICE_MASTER" for 60016); empty when no member has it.
std::string_view CmdCodeName(int32_t cmd);
// The command id of a member name; nothing when no member is named so (names are exact).
std::optional<CmdCode> CmdCodeFromName(std::string_view name);
// Every member, by ascending value.
std::span<const CmdCode> AllCmdCodes();

// Membership of the two sets of commands outside the delivery numbering.
bool IsUncacheClientCmd(int32_t cmd);
// The answer depends on the direction, so ask the function for the side that sent the command:
// 60608 is in the client set only, 60409 in the server set only, 10001 in both and 100000 in
// neither. False covers two cases, a command that takes part in the numbering and an id that no
// list contains, so it does not show that the id is known. Negative numbers and 0 are accepted and
// give false.
bool IsUncacheServerCmd(int32_t cmd);
// The 59 client ids in ascending order, from 10001 to 470002, whatever order the list above has:
// 470001 stands before 60000 there but near the end here. The span views a constant array that
// lasts as long as the program, so it may be kept and copied without owning anything. For a single
// id IsUncacheClientCmd is the shorter way, as it searches the same array by halving; the span is
// for walking through the whole set.
std::span<const int32_t> UncacheClientCmds();
// The 92 server ids, with the same ascending order and lifetime as the client ids. The elements
// are plain numbers and not CmdCode values because 10013 is among them: cast to CmdCode it matches
// no member, and a caller that looks up a name for each element must expect an empty one there.
std::span<const int32_t> UncacheServerCmds();

} // namespace vor
