// The unit records, the event names and the run-time switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "battle/core/GameProxy.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TitanAmmunitionData.h"
#include "platform/engine/animation/Animation.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

// Tests the battle records and shared tables: how a ship stamps its owner and its ids onto devices
// and drones, how drone clones stay independent, and which texts and switches the program starts
// with. Device and Uav build small records, each device carrying one skill with one buff.
// SetRuntimes then walks the ship's devices and its sorted drones and draws missing ids from the
// one counter in GameProxy, so the order of the walk decides every expected number. The message
// tests pin the texts that broadcasts travel under. The last test compares a snapshot taken during
// static initialisation with the live switches.
std::shared_ptr<DeviceData> Device(std::int64_t skillId = 0) {
    auto skill = std::make_shared<SkillData>();
    skill->uniqueId = skillId;
    skill->bufferDatas().push_back(std::make_shared<BufferData>());
    return std::make_shared<DeviceData>(skill);
}

// An index of 0 counts as not yet given, so SetRuntimes draws one; a non-zero index survives. The
// accuracy of 0.25 differs from the ship's 0.5 in the stamping test, which shows whose accuracy
// reached a skill. The drone's single device has skill id 0 and so draws an id as well.
std::shared_ptr<UavData> Uav(std::int32_t templateId, std::int32_t index = 0) {
    auto uav = std::make_shared<UavData>();
    uav->templateId = templateId;
    uav->index = index;
    uav->accuracy = 0.25f;
    uav->AddDeviceData(Device());
    return uav;
}

TEST(SpaceshipDataTest, NewRecordDefaults) {
    const SpaceshipData s;
    // The caps are compared exactly, without a tolerance, because 99 has an exact float form.
    for (const float cap : {s.critMax, s.critAddMax, s.critResistAddMax, s.critDamageMax, s.evasiveMax, s.hotResisMax,
                            s.kinecticResisMax, s.eleResisMax}) {
        EXPECT_EQ(cap, 99.0f);
    }
    EXPECT_EQ(s.scaleFactor, 1.0f);
    EXPECT_EQ(s.aroundFactor, 1.0f);
    // This is the largest value a signed 32-bit integer holds, so adding even 1 to an untouched
    // bossHp in that type would overflow.
    EXPECT_EQ(s.bossHp, 2147483647);
    EXPECT_TRUE(s.devices().empty() && s.uavs().empty() && s.characters().empty());
}

// Tests that expect particular ids need this fixture. The counter belongs to the GameProxy
// singleton and would otherwise carry on from whatever an earlier test had drawn.
class SetRuntimesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The reset comes after the base set-up, so an index drawn there cannot shift the expected
        // numbers. From 0 the first draw yields 1.
        GameProxy::Instance().SetIncreaseIndex(0);
    }
};

TEST_F(SetRuntimesTest, StampsOwnerAndDrawsIndicesSkillsFirstThenDronesByTemplate) {
    SpaceshipData ship;
    // The three caps get different values, none of them the default 99, so a cap copied into the
    // wrong field of a skill would show.
    ship.critMax = 40;
    ship.critAddMax = 41;
    ship.critDamageMax = 42;
    ship.accuracy = 0.5f;
    ship.AddDeviceData(Device());
    // This device stands second so that a kept id can be seen to use up no number: the next draw
    // after 1 is 2, not 3.
    ship.AddDeviceData(Device(900)); // keeps its id
    // The drones are added as 7, 3, 7, out of template order, so the checks below can tell sorting
    // from plain insertion order.
    ship.AddUavData(Uav(7));
    ship.AddUavData(Uav(3, 77)); // keeps its index
    ship.AddUavData(Uav(7));

    // The counter runs through one sequence here. The first device's skill takes 1 and the skill
    // with 900 takes none. Drone 3 keeps index 77 and its skill takes 2. The first drone 7 takes
    // index 3 and skill id 4, the second takes 5 and 6. A drone's own index is therefore drawn
    // before the ids of its skills, and any change to that order renumbers everything after it.
    ship.SetRuntimes(5, 1234, 2, "Client");

    EXPECT_EQ(ship.index, 5);
    EXPECT_EQ(ship.playerId, 1234);
    EXPECT_EQ(ship.playerCamp, 2);
    EXPECT_EQ(ship.objectTag, "Client");
    const SkillData* a = ship.devices()[0]->Skill();
    const SkillData* b = ship.devices()[1]->Skill();
    EXPECT_EQ(a->uniqueId, 1);
    EXPECT_EQ(b->uniqueId, 900);
    // Owner, camp and caps are stamped on both skills, including the one that kept its id; keeping
    // an id does not exempt a skill from the rest of the stamping.
    for (const SkillData* s : {a, b}) {
        EXPECT_EQ(s->playerId, 1234);
        EXPECT_EQ(s->playerCamp, 2);
        EXPECT_EQ(s->critMax, 40);
        EXPECT_EQ(s->critAddMax, 41);
        EXPECT_EQ(s->critDamageMax, 42);
        // The ship's accuracy arrives in the skill as extraHitRate.
        EXPECT_EQ(s->extraHitRate, 0.5f);
    }
    // Drones: 3 before 7, equal templates in their old order; indices drawn in that order.
    const auto& uavs = ship.uavs();
    // This has to be an ASSERT: with fewer drones the indexing below would read past the end of
    // the list.
    ASSERT_EQ(uavs.size(), 3u);
    EXPECT_EQ(uavs[0]->templateId, 3);
    EXPECT_EQ(uavs[0]->index, 77);
    EXPECT_EQ(uavs[0]->devices()[0]->Skill()->uniqueId, 2);
    EXPECT_EQ(uavs[1]->index, 3);
    EXPECT_EQ(uavs[1]->devices()[0]->Skill()->uniqueId, 4);
    EXPECT_EQ(uavs[2]->index, 5);
    EXPECT_EQ(uavs[2]->devices()[0]->Skill()->uniqueId, 6);
    for (const auto& u : uavs) {
        EXPECT_EQ(u->playerId, 1234);
        EXPECT_EQ(u->playerCamp, 2);
        const SkillData* s = u->devices()[0]->Skill();
        // A drone's skill takes its hit rate from the drone that carries it, 0.25, and not from
        // the ship's 0.5.
        EXPECT_EQ(s->extraHitRate, 0.25f);
        EXPECT_EQ(s->critMax, 99.0f); // drones' skills keep their caps
    }
}

TEST(UavDataTest, UseOnceTakesTheLastLaunchThenRefuses) {
    UavData uav;
    uav.useNum = 1;
    // useNum is the allowance and currentUseNum what is left of it. The reset fills the second
    // from the first, so it must follow the assignment to useNum.
    uav.ResetCurrentUseNum();
    EXPECT_TRUE(uav.UseOnce());
    EXPECT_EQ(uav.currentUseNum, 0);
    // With nothing left the call reports false and leaves the count at 0; it does not run down to
    // -1.
    EXPECT_FALSE(uav.UseOnce());
    EXPECT_EQ(uav.currentUseNum, 0);
}

// The clone must be deep at each level, since SetRuntimes writes ids and owners into skills and a
// shared skill would carry one drone's stamp over to another.
TEST(UavDataTest, CloneSharesNoDeviceSkillOrBuff) {
    auto uav = Uav(4, 9);
    uav->name = "scout";
    const auto clone = uav->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->templateId, 4);
    EXPECT_EQ(clone->index, 9);
    EXPECT_EQ(clone->name, "scout");
    ASSERT_EQ(clone->devices().size(), 1u);
    // These three checks compare addresses, going down from device to skill to buff, so a level
    // that is still shared is named by the line that fails.
    EXPECT_NE(clone->devices()[0], uav->devices()[0]);
    EXPECT_NE(clone->devices()[0]->Skill(), uav->devices()[0]->Skill());
    EXPECT_NE(clone->devices()[0]->Skill()->bufferDatas()[0], uav->devices()[0]->Skill()->bufferDatas()[0]);
    // Writing through the clone confirms the separation by effect: the original's templateId stays
    // at its default 0.
    clone->devices()[0]->Skill()->templateId = 55;
    EXPECT_EQ(uav->devices()[0]->Skill()->templateId, 0);
}

TEST(RecordsTest, ListsRemoveTheFirstOccurrenceOnly) {
    SpaceshipData ship;
    // The same pointer is added twice on purpose. The list accepts duplicates, and removal by
    // address takes out one entry, leaving 1 of 2.
    auto d = Device();
    ship.AddDeviceData(d);
    ship.AddDeviceData(d);
    ship.RemoveDeviceData(d.get());
    EXPECT_EQ(ship.devices().size(), 1u);
    // A null pointer matches no entry, so the call changes nothing.
    ship.RemoveDeviceData(nullptr);
    EXPECT_EQ(ship.devices().size(), 1u);
    TitanAmmunitionData ammo;
    // The ratio is stored as an integer in millionths: 1500000 / 1000000 gives the factor 1.5.
    ammo.bulletSizeRatio = 1500000;
    EXPECT_FLOAT_EQ(ammo.GetBulletSizeRatioFactor(), 1.5f);
}

// Field name and text are separate things, and the text is what a broadcast is sent under. Some
// differ by more than letter case: LOGIC_2_UI_AR_OPENDOOR travels as LOGIC_2_UI_AR_TIPS, and
// LOGIC_2_UI_REFRESH_PREPARE has no UI in its text. The spellings in the right column are matched
// letter for letter, so tidying one on a single side breaks the match.
TEST(FightMessageTest, EveryFieldTravelsUnderItsValue) {
    struct Row {
        std::string_view field, value;
    };
// The macro puts the field's own name member beside the expected text, and is undefined again
// right after the table because F is so short a name.
#define F(field, value)                                                                                                \
    { FIGHT_MESSAGE::field.name, value }
    const Row rows[] = {
        F(LOGIC_ADD_GAMEOBJECT, "Logic_Add_GameObject"),
        F(LOGIC_REMOVE_GAMEOBJECT, "Logic_Remove_GameObject"),
        F(LOGIC_TRIGGER_TALENT, "LOGIC_TRIGGER_TALENT"),
        F(UI_GAME_DAMAGE, "UI_Game_Damage"),
        F(LOGIC_2_UI_LOCATION_POINT, "Logic_2_UI_Location_Point"),
        F(LOGIC_2_UI_REFRESH_BATTLELOG, "Logic_2_UI_Refresh_BattleLog"),
        F(PVP_NOTICE_PLAYER_OFF_LINE, "PVP_NOTICE_PLAYER_OFF_LINE"),
        F(PVP_NOTICE_PLAYER_ON_LINE, "PVP_NOTICE_PLAYER_ON_LINE"),
        F(LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY, "Logic_2_UI_Update_Preview_Skill_Energy"),
        F(LOGIC_2_UI_TRANSLATE_CAMERA, "Logic_2_UI_Translate_Camera"),
        F(LOGIC_2_UI_ACTIVE_VIEWCAMERA, "Logic_2_UI_Active_ViewCamera"),
        F(LOGIC_2_UI_ACTIVE_LOADING, "Logic_2_UI_Acitve_Loading"),
        F(LOGIC_ADD_FASTER_SPACESHIP, "Logic_Add_Faster_Spaceship"),
        F(LOGIC_REMOVE_FASTER_SPACESHIP, "Logic_Remove_Faster_Spaceship"),
        F(LOGIC_2_UI_OPEN_Aniamtion, "Logic_2_UI_Open_Animation"),
        F(LOGIC_2_UI_CLOSE_Animation, "Logic_2_UI_Close_Animation"),
        F(LOGIC_2_UI_OPEN_Drama, "Logic_2_UI_Open_Drama"),
        F(LOGIC_2_UI_CLOSE_Drama, "Logic_2_UI_Close_Drama"),
        F(LOGIC_2_UI_BOOST_Drama, "Logic_2_UI_Boost_Drama"),
        F(LOGIC_2_UI_OPEN_PREPARE, "Logic_2_UI_Open_Prepare"),
        F(LOGIC_2_UI_CLOSE_PREPARE, "Logic_2_UI_Close_Prepare"),
        F(LOGIC_2_UI_OPEN_PLAYING, "Logic_2_UI_Open_Playing"),
        F(LOGIC_2_UI_CLOSE_PLAYING, "Logic_2_UI_Close_Playing"),
        F(LOGIC_2_UI_INITIALIZE_DIALOG, "Logic_2_UI_Initialize_Dialog"),
        F(LOGIC_2_UI_REFRESH_PREPARE, "Logic_2_Refresh_Prepare"),
        F(LOGIC_2_UI_REFRESH_PLAYING, "Logic_2_Refresh_Playing"),
        F(LOGIC_2_UI_EMPTY, "Logic_2_UI_Empty"),
        F(LOGIC_2_UI_ACTIVE, "Logic_2_UI_Active"),
        F(LOGIC_2_UI_AR_EMPTY, "LOGIC_2_UI_AR_EMPTY"),
        F(LOGIC_2_UI_AR_OPENDOOR, "LOGIC_2_UI_AR_TIPS"),
        F(LOGIC_2_UI_AR_ENTER, "LOGIC_2_UI_AR_ENTER"),
        F(LOGIC_2_UI_ARPVP_EMPTY, "LOGIC_2_UI_ARPVP_EMPTY"),
        F(LOGIC_2_UI_ARPVP_SCANFINISH, "LOGIC_2_UI_ARPVP_GETMAPFINISH"),
        F(LOGIC_2_UI_ARPVP_REFRESH, "LOGIC_2_UI_ARPVP_REFRESH"),
        F(LOGIC_2_UI_ARPVP_QUIT, "LOGIC_2_UI_ARPVP_QUIT"),
        F(LOGIC_2_UI_SHOW_HUD, "LOGIC_2_UI_SHOW_HUD"),
        F(LOGIC_2_UI_REFRESH_SCENEMESSAGE, "Logic_2_UI_Refresh_SceneMessage"),
        F(LOGIC_2_UI_REFRESH_SUPPORT, "Logic_2_UI_Refresh_Support"),
        F(LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN, "Logic_2_UI_Refresh_Support_CountDown"),
        F(LOGIC_2_UI_SELECTED_SPACESHIP, "Logic_2_UI_Selected_Spaceship"),
        F(LOGIC_2_UI_RELEASE_SPACESHIP, "Logic_2_UI_Release_Spaceship"),
        F(LOGIC_2_UI_REFRESH_COUNTDOWNTIME, "Logic_2_UI_Refresh_CountDownTime"),
        F(LOGIC_2_UI_REFRESH_TRAINTIME, "Logic_2_UI_Refresh_TrainTime"),
        F(LOGIC_2_UI_REFRESH_PLAYINGTIME, "Logic_2_UI_Refresh_PlayingTime"),
        F(LOGIC_2_UI_REFRESH_SHIPCHAT, "Logic_2_UI_Refresh_ShipChat"),
        F(LOGIC_2_UI_REFRESH_PREPARESPACESHIP, "Logic_2_UI_Refresh_PrepareSpaceship"),
        F(LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP, "Logic_2_UI_Operate_Drag_SlowDown_Spaceship"),
        F(LOGIC_2_UI_PLAY_EMOJI, "Logic_2_UI_Play_Emoji"),
        F(LOGIC_2_UI_REFRESH_BOSS, "Logic_2_UI_Refresh_Boss"),
        F(LOGIC_2_UI_REFRESH_BOSSDAMAGE, "Logic_2_UI_Refresh_BossDamage"),
        F(LOGIC_2_UI_REFRESH_TACTICEDAMAGE, "Logic_2_UI_Refresh_TacticeDamage"),
        F(LOGIC_2_UI_REFRESH_TEAMFIGHT, "Logic_2_UI_Refresh_TeamFight"),
        F(LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, "Logic_2_UI_Show_TeamFight_Join"),
        F(LOGIC_2_UI_INIT_TEAMFIGHT, "Logic_2_UI_Init_TeamFight"),
        F(LOGIC_2_UI_ACTIVE_TEAMFIGHT, "Logic_2_UI_Active_TeamFight"),
        F(LOGIC_2_UI_DESTORY_TEAMFIGHT, "Logic_2_UI_Destory_TeamFight"),
        F(LOGIC_2_UI_REFRESH_MISSIONDES, "Logic_2_UI_Refresh_MissionDes"),
        F(LOGIC_2_UI_ACTIVE_SPECIAL_SKILL_PLANE, "Logic_2_UI_Active_Special_SkillPlane"),
        F(LOGIC_GAME_STATE, "LOGIC_GAME_STATE"),
        F(LOGIC_2_UI_RAGEMODE, "LOGIC_2_UI_RAGEMODE"),
        F(LOGIC_2_UI_REPLAY_FIGHT, "LOGIC_2_UI_REPLAY_FIGHT"),
        F(LOGIC_2_UI_WAVE, "LOGIC_2_UI_WAVE"),
        F(LOGIC_2_UI_SHOW_BOSS_HUB, "LOGIC_2_UI_SHOW_BOSS_HUB"),
        F(LOGIC_2_UI_HIDE_BOSS_HUB, "LOGIC_2_UI_HIDE_BOSS_HUB"),
        F(LOGIC_2_UI_BOSS_WARN, "LOGIC_2_UI_BOSS_WARN"),
        F(UPLOAD_REPLAY, "UPLOAD_REPLAY"),
        F(SHOW_FAST_TALK, "SHOW_FAST_TALK"),
        F(RECEIVE_LOAD_PROGRESS, "RECEIVE_LOAD_PROGRESS"),
        F(RESET_ALL_SKILL, "RESET_ALL_SKILL"),
        F(REMOVE_SKILL, "REMOVE_SKILL"),
        F(MINE_SPACESHIP_ALL_DEAD, "MINE_SPACESHIP_ALL_DEAD"),
    };
#undef F
    // The set drops repeats, so its size shows whether two fields share a text. If they did,
    // listeners of one would also hear broadcasts of the other.
    std::set<std::string_view> values;
    for (const Row& r : rows) {
        EXPECT_EQ(r.field, r.value);
        values.insert(r.value);
    }
    // The row count is fixed by hand. A new message needs its own row and a higher number in both
    // lines; the table does not discover fields by itself.
    EXPECT_EQ(std::size(rows), 71u);
    EXPECT_EQ(values.size(), 71u);
}

// Listeners are found by the message's text, so registering under the spelling of the C++ field is
// silently useless. For the first message the two differ only in case, which shows that matching
// is case-sensitive.
TEST(FightMessageTest, AListenerOnTheFieldNameReceivesNothing) {
    auto& proxy = GameProxy::Instance();
    int byName = 0, byValue = 0;
    // Both wrong listeners raise the same counter, so one check for 0 covers the two messages.
    // Each signature follows the arguments its message is broadcast with.
    const auto wrong = events::Delegate<std::string, BattleState, bool, bool>::From(
        &byName, [&](const std::string&, BattleState, bool, bool) { ++byName; });
    const auto right = events::Delegate<std::string, BattleState, bool, bool>::From(
        &byValue, [&](const std::string&, BattleState, bool, bool) { ++byValue; });
    const auto wrongTips = events::Delegate<engine::Camera*>::From(&byName, [&](engine::Camera*) { ++byName; });
    auto& bus = events::EventBus::Instance();
    bus.AddListener("LOGIC_2_UI_OPEN_PREPARE", wrong);
    bus.AddListener("LOGIC_2_UI_AR_OPENDOOR", wrongTips);
    proxy.RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE, right);
    proxy.Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE, std::string("map"), BattleState::PVE, true, false);
    proxy.Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_AR_OPENDOOR, nullptr);
    // The bus is a singleton and the lambdas refer to local counters, so each listener has to go
    // before the test returns; a later broadcast would otherwise write to dead variables.
    bus.RemoveListener("LOGIC_2_UI_OPEN_PREPARE", wrong);
    bus.RemoveListener("LOGIC_2_UI_AR_OPENDOOR", wrongTips);
    proxy.UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE, right);
    EXPECT_EQ(byName, 0);
    EXPECT_EQ(byValue, 1);
}

// The switches as the program started: every battle test's clean-up writes them back, so a
// wrong start value shows only here.
struct StartSwitches {
    // Each initialiser copies the current value, so later writes to FightRuntimes do not reach the
    // snapshot.
    float pairCD = FightRuntimes::ShipPairAddtionCD;
    bool pathMode = FightRuntimes::PathMode;
    bool openCamera = FightRuntimes::OpenCameraMode;
    bool rotateCamera = FightRuntimes::CameraRotateMode;
    bool lineUpShow = FightRuntimes::LineUpModeShow;
    float jumper = FightRuntimes::JumperAnimationTime;
    float viewCamera = FightRuntimes::ViewCameraTime;
    float pathCount = FightRuntimes::PathSystemCount;
    std::int32_t minStart = FightRuntimes::MinStartTime;
    std::int32_t maxStart = FightRuntimes::MaxStartTime;
    std::int32_t loadQueue = FightRuntimes::MaxLoadQueueCount;
};
// At namespace scope the object is built during static initialisation, before main starts any
// test. Moved into the test body, it would record whatever earlier tests had left.
const StartSwitches kAtStart;

TEST(FightRuntimesTest, DefaultsConstantsAndSwitches) {
    EXPECT_EQ(kAtStart.pairCD, 0.5f);
    EXPECT_FALSE(kAtStart.pathMode);
    EXPECT_TRUE(kAtStart.openCamera);
    EXPECT_TRUE(kAtStart.rotateCamera);
    EXPECT_FALSE(kAtStart.lineUpShow);
    EXPECT_EQ(kAtStart.jumper, 2.0f);
    EXPECT_EQ(kAtStart.viewCamera, 30.0f);
    EXPECT_EQ(kAtStart.pathCount, 60.0f);
    EXPECT_EQ(kAtStart.minStart, 1);
    EXPECT_EQ(kAtStart.maxStart, 5);
    EXPECT_EQ(kAtStart.loadQueue, 5);
    // The same numbers are checked again on the live values, so a test that ran earlier in this
    // process and left a switch changed is caught here too.
    EXPECT_EQ(FightRuntimes::ShipPairAddtionCD, 0.5f);
    EXPECT_FALSE(FightRuntimes::PathMode);
    EXPECT_TRUE(FightRuntimes::OpenCameraMode);
    EXPECT_TRUE(FightRuntimes::CameraRotateMode);
    EXPECT_FALSE(FightRuntimes::LineUpModeShow);
    EXPECT_EQ(FightRuntimes::JumperAnimationTime, 2.0f);
    EXPECT_EQ(FightRuntimes::ViewCameraTime, 30.0f);
    EXPECT_EQ(FightRuntimes::PathSystemCount, 60.0f);
    EXPECT_EQ(FightRuntimes::MinStartTime, 1);
    EXPECT_EQ(FightRuntimes::MaxStartTime, 5);
    EXPECT_EQ(FightRuntimes::MaxLoadQueueCount, 5);
    EXPECT_EQ(FightRuntimes::GetAiContent(3), "");
    // Without a table the look-up answers its key.
    EXPECT_FALSE(FightRuntimes::Text().Log_DestroyFormat.empty());
    EXPECT_EQ(FightDefines::Hash().PowerAniamtionParameterHash, engine::Animator::StringToHash("Power"));
    // Without this, a hash function that returned one constant for all names would pass the
    // comparison above.
    EXPECT_NE(engine::Animator::StringToHash("Power"), engine::Animator::StringToHash("Death"));

    // The texts are taken in declaration order: a slip there puts one text in another's place.
    using T = FightRuntimes::Texts;
    const std::pair<std::string T::*, std::string_view> texts[] = {
        {&T::NotInRange, "不在范围内，无法释放。"},
        {&T::EngineDamage, "引擎损毁"},
        {&T::MoveSpeedDown, "速度降低"},
        {&T::LeftDamage, "左翼损毁"},
        {&T::RightDamage, "右翼损毁"},
        {&T::MuzzleTimeDown, "炮口延迟"},
        {&T::Mission, "任务"},
        {&T::Log_OneSelfFormat_Attack, "[9fd7f2]{0}[-]"},
        {&T::Log_RivalryFormat_Attack, "[f44927]{0}[-]"},
        {&T::Log_OneSelfFormat_Death, "[9fd7f2]{0}[-]"},
        {&T::Log_RivalryFormat_Death, "[f44927]{0}[-]"},
        {&T::Log_DestroyFormat, "{0} [cbdcf8]击毁了[-] {1}"},
        {&T::Log_NewEnemy, "[cbdcf8]新敌人出现！警戒！[-]"},
        {&T::Log_Relive, "[9fd7f2]玩家[-]{0}[cbdcf8]复活了！[-]"},
        {&T::Log_JoinPlayer, "[9fd7f2]玩家[-]{0}[cbdcf8]加入游戏了！[-]"},
        {&T::UavWaiting, "作战中"},
        {&T::PlayerOnline, "玩家{0}已上线。"},
        {&T::PlayerOffLine, "玩家{0}已下线。"},
        {&T::Log_NewPlayer, "{0}加入战场"},
        {&T::UAV_SkillCt, "舰载机：发动舰载机群！"},
        {&T::Tactic_NotEnoughEnergy, "能量不足"},
        {&T::Freeze_Tactic, "系统瘫痪"},
        {&T::Tactic_Using, "使用中"},
        {&T::Tactic_NotAvailable, "不可用"},
        {&T::Tactic_NotEnoughLife, "低护盾值"},
        {&T::Tactic_ShutDown, "点击关闭"},
        {&T::ResistBuff, "抵抗"},
        {&T::ImmunityDamage, "免疫"},
    };
    for (const auto& [field, key] : texts) {
        EXPECT_EQ(FightRuntimes::Text().*field, key);
    }
    // Of the three values tried, 1 alone selects the switching-off text; 0 and 2 share the other,
    // so the argument is not treated as a plain true or false.
    EXPECT_EQ(FightRuntimes::GetEngineContent(1), "主引擎关闭：令战舰减速至停止");
    EXPECT_EQ(FightRuntimes::GetEngineContent(0), "开启主引擎：恢复舰船行动力");
    EXPECT_EQ(FightRuntimes::GetEngineContent(2), "开启主引擎：恢复舰船行动力");

    const SwitchController s;
    const bool all[] = {s.hudSwitch,     s.buffSwitch,          s.specialSwitch,      s.pathSwitch,
                        s.overlapSwitch, s.fieldOfViewSwitch,   s.skillMessageSwitch, s.hudOptimizeSwitch,
                        s.moveSwitch,    s.produceDeviceSwitch, s.recoverSwitch,      s.specialAttackSwitch,
                        s.opertateSwitch};
    // The count and the next check work together. Exactly 8 of the 13 are true, and the next line
    // names those 8, so buffSwitch, specialSwitch, pathSwitch, hudOptimizeSwitch and
    // specialAttackSwitch must be false. A new switch has to be added to the array by hand to be
    // counted.
    EXPECT_EQ(std::count(std::begin(all), std::end(all), true), 8);
    EXPECT_TRUE(s.hudSwitch && s.overlapSwitch && s.fieldOfViewSwitch && s.skillMessageSwitch && s.moveSwitch &&
                s.produceDeviceSwitch && s.recoverSwitch && s.opertateSwitch);
}

} // namespace
} // namespace vor::test
