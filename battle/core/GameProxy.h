#pragma once
// The one façade through which the parts of a battle meet. The builder hands it the battle
// description and has it build the battle (mode processer, seeded streams, replay wrapper);
// the scene root binds to it while the battle scene runs; the simulation, the screen and the
// handlers of the server's battle notices reach the processer, and each other, only here.
//
// Sources by concern: GameProxy.cpp (instance, build, binding, indices), GameProxyQueries.cpp,
// GameProxyModes.cpp (services of the battle modes),
// GameProxyEvents.cpp (bus forwarders and notice subscriptions), the notice handler bodies
// (GameProxyNotices.cpp, and GameProxyNoticesServer.cpp for the room notices, the talent
// answers and links and the connection events), hit resolution (GameProxyHits.cpp) and
// damage application and feedback (GameProxyDamage.cpp).
//
// Main thread only, except Instance, which any thread may ask first.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/rules/CoreList.h"
#include "battle/rules/FightEventKey.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillIndexQueue.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"
#include "platform/events/EventBus.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class SkillData;
class BaseEffect;
class BattleManager;
enum class AiType : std::int32_t;
enum class BuffAction : std::int32_t;
class DeviceData;
class UAVCore;
class CNetRecvMsg;
class DramaData;
class IFightCameraController;
class FightData;
class GameManager;
class IProcesser;
class Player;
class ShipCore;
class SkillData;
enum class BattleState : std::int32_t;
enum class DeviceType : std::int32_t;
enum class SkillType : std::int32_t;
enum class SpaceshipPart : std::int32_t;
namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine
struct S2CNoticeMaster;
struct S2CSingleHitHp;
struct S2CSingleUseSkill;
struct S2CSingleBuffDamage;
struct S2CSingleUseShield;
struct S2CSingleCancelShield;
struct S2CPing;
struct S2CSpaceshipOrder;
struct S2CPlayEmoji;
struct S2CReleaseDrone;
struct S2CNoticeCharacterTrigger;
struct S2CNoticeRandomSeed;
struct S2CTriggerTalent;
struct S2CNoticeBattleShip;
struct S2CNoticeBuffCreate;
struct S2CNoticeCollectFire;
struct S2CNoticeSkillBuffTrigger;
struct S2CNoticeNpcShipRetreat;
struct S2CNoticeShipLocation;
struct S2CPvPNoticePrepare;
struct S2CPvPNoticeStartFight;
struct S2CPvPNoticeFormation;
struct S2CPvPNoticePath;
struct S2CPvPNoticeReleaseSkill;
struct S2CPvPNoticeReadyReleaseSkill;
struct S2CPvPNoticeCancelReleaseSkill;
struct S2CPvPNoticeUpdateLoc;
struct S2CNoticeAttack;
struct S2CNoticeOfflinePvP;
struct S2CNoticeReconnectPvP;
struct S2CNoticeQuitFight;
struct S2CNoticeCorpsBossDamage;
struct S2CNoticeThreatBossDamage;
struct S2CReconnect;
struct S2CUnitHitPack;
struct S2CBuffChange;
struct S2CUnitBubbling;
struct S2CFallingStoneDown;
struct S2CNoticeCorpstBossInfo;
struct S2CNoticeThreatBossInfo;
struct S2CNoticeBossPlayerDamage;
struct S2CDeviceInfoFlush;

class GameProxy final : public IBattleFacade {
public:
    // The single instance, created on first use (safely from any thread); never absent.
    static GameProxy& Instance();

    GameProxy(const GameProxy&) = delete;
    GameProxy& operator=(const GameProxy&) = delete;

    // --- set-up and life cycle ---
    void SetGameData(FightData* gameData) override;
    void BuildGameData(FightData* gameData) override;
    void Binding(GameManager* manager);
    void UnBinding();
    void SetIncreaseIndex(std::int32_t index) override;
    // The next unique object index of the battle.
    std::int32_t IncreaseIndex() override;
    bool CanApplyForLeaveFightScene() const { return m_canApplyForLeaveFightScene; }
    void SetCanApplyForLeaveFightScene(bool value) { m_canApplyForLeaveFightScene = value; }
    bool IsGaming() const override { return m_isGaming; }
    bool IsBinded() const { return m_isBinded; }
    // The held processer (the replay wrapper when recording or replaying); nullptr when none.
    IProcesser* Processer() const { return m_currentProcesser.get(); }
    // Hands the battle another processer (the battle modes' tests put a recording one in);
    // the one it replaces is stopped first.
    void SetProcesser(std::unique_ptr<IProcesser> processer);
    GameManager* Manager() const override;
    // The scene root's battle managers; one shared empty list without a scene root.
    const std::vector<BattleManager*>& BattleManagers() const;

    // --- army queries: the scene root's own lists, or the one shared empty list ---
    const CoreList& LogicRequestPlayerArmyInGame() override;
    const CoreList& LogicRequestAllArmyInGame() override;
    const CoreList& LogicRequestAllArmyInGame2() override;
    const CoreList& LogicRequestEnemyArmyInGame() override;
    const CoreList& LogicRequestAllDeathArmyInGame() override;

    // --- queries (neutral answers without description, scene root or processer) ---
    FightData* LogicRequestGameData() override;
    bool LogicRequestOverTime();
    bool LogicRequestPlayerOver();
    bool LogicRequestRivalryOver();
    std::int32_t LogicRequestCurrentWave() override;
    Core* LogicGetCacheSelectionCore();
    // While gaming, the scene root's battle camera controller.
    IFightCameraController* LogicRequestCameraCtrl() override;
    AbstractSkill* LogicRequestSkillInGame(std::int32_t templateId);
    // The first of the scene root's battle managers that is a T, in the root's order.
    template <class T> T* GetBattleManager() {
        for (BattleManager* m : BattleManagers()) {
            if (T* found = dynamic_cast<T*>(m)) {
                return found;
            }
        }
        return nullptr;
    }
    engine::Vector3 LogicRequestBattleRange();
    BattleState getBattleState() override;
    std::int32_t GetFightType();
    bool IsAutoFight() override;
    bool IsAttacker();
    bool IsOpenGVGBattleSpeedUp();
    bool IsClientUseTitan() override;
    bool IsEnemyUseTitan();
    bool IsOptimizeMuzzleShootPack() override;
    float GetTitanAmmunitionScaleFactor(std::int32_t titanAmmunitionId) override;
    float GetRealPlayingTime();
    float GetPlayingTime() override;
    float GetCurPrepareTime();
    float GetDebuffProbabilityMax();
    float GetDebuffRangeMax();
    float GetDebuffRangeMin();
    // The chance that a debuff takes hold, within the description's caps; 0 without one.
    float GetFinalBuffRate(float debuffEnhance, float debuffResis, float bufferRate) override;
    // The last own, then rival, player with a real-fighter id.
    Player* GetDelegatePlayer();
    bool IsDoubleProcesser() override;
    bool IsAllowOperateShip();
    std::int32_t GetGamTime() override;
    SeedType LogicRequestRandomSeedType(std::int64_t playerId);
    // Whether this client sends the battle messages of the ship.
    bool CanSendProtocol(ShipCore* shipCore) override;

    // --- requests of the battle's start and view (GameProxyRequests.cpp) ---
    void LogicRequestLoadingGame();
    void LogicRequestBeginGame();
    void UIReqeustBeginGame();
    void LogicRequestStartGame();
    void LogicRequestDragShipSlowDownTime(bool result);
    void LogicRequestDeActiveViewCamera();
    void NoticeFreeSpaceship(Core* core, bool notice);
    void NoticeFocusSpaceship(Core* core, bool notice);
    // The battle's end, drags, time, cameras, orders and the screen (GameProxyScreenRequests.cpp).
    void UIRequestEndGame();
    void OnReqeustEndGame() override;
    void UIRequestBoostDrama();
    void LogicRequestBeginDragShip(Core* core);
    void LogicRequestDragShip(engine::Vector3 mousePos);
    void LogicRequestEndDragShip(engine::Vector3 mousePos);
    void UIRequestDragMoveSpaceship();
    void UIRequestDragRotateSpaceship();
    void LogicRequestChangeFightEvent(bool result);
    // The battle clock's scale before the call; 1 without a scene root.
    float LogicRequestSuspendTime();
    void LogicRequestRestoreTime(float scale);
    void UIRequestActiveViewCamera();
    void UIRequestActiveViewCamera(engine::Transform* trans, bool enableFind);
    void UIRequestChangeViewCamera(engine::Transform* trans);
    void LogicRequestFollowSpaceship(Core* core);
    // Orders 1000/1001 and 2001/2000: the opposite of the ship's present setting.
    void LogicRequestSwtichEngine(Core* core);
    void LogicRequestSwtichSelfDiscipline(Core* core);
    void LogicRequestTriggerSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* targetCore);
    void LogicRequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt);
    void LogicRequestCahangeBattleSpeed(float speed);
    // One of the four EmojiID names; anything else is logged and asks nothing.
    void LogicRequestPlayEmoji(const std::string& name);
    void LogicRequestHideUI();
    void LogicRequestShowUI();

    // --- ship orders through the processer (GameProxyShipOrders.cpp) ---
    // For a set, live ship: the processer's switch order with the type's number.
    void LogicRequestSwtichAIType(Core* core, AiType type);
    // While gaming: the processer's retreat request for the ship.
    void LogicRequestShipRetreat(Core* core);

    // --- phase notices to the screen (GameProxyPhaseNotices.cpp) ---
    void NoticeBeginAnimation(const std::string& mission, std::int32_t time);
    void NoticeEndAnimation();
    void NoticeBeginDrama(const DramaData& data);
    void NoticeBootDrame(const DramaData& data);
    void NoticeEndDrama();
    void NoticeInitGame();
    void NoticeBeginPrepare(BattleState state, const std::string& mission, const std::string& dialog);
    void NoticePreparing(bool second, Core* core, bool isPrepared, std::int32_t curPrepareTime,
                         std::int32_t playingTime);
    void NoticeEndPrepare();
    void NoticeBeginPlay(BattleState state, const std::string& mission);
    void NoticeBeginPlayingAfter();
    void NoticePlaying(bool second, std::int32_t surplus, std::int32_t count, std::int32_t curPlayingTime,
                       std::int32_t playingTime, std::int32_t realPlayingTime);
    void NoticeEndPlay();
    void NoticeRetreat();
    void NoticeBeforeCancelGame();
    void NoticeAfterCancelGame(bool result, bool isNormalExit);
    void NoticeUpdatePveWave(std::int32_t curWaveIndex, std::int32_t maxWaveIndex);
    void NoticBossCome(bool isShow);
    void NoticeUpdateSupports(Player* player);
    void NoticeUpdateSupportPlayer(bool isSelf);
    void NoticeMineSpaceshipAllDead();
    void NoticeMissionLocation(engine::GameObject* obj, std::int32_t cmp, float radius);
    void NoticeMissionDes(const std::string& text);
    void NoticeUpdatePlayer();
    void NoticeUpdatePvp();
    void NoticeUpdateNeutralWave();
    void NoticeUpdateObstacles();
    // --- what the battle modes ask of the façade (GameProxyModes.cpp) ---
    // Fresh skill-object indexes for one shot: virtual muzzles × shots per burst, twice that
    // with a halo.
    SkillIndexQueue GetSkillIndexs(DeviceData* dc) override;
    // Releases a tactic skill of a live ship locally.
    void NoticeFireSkill(Core* core, DeviceData* deviceData, ShipCore* target, std::int32_t releasePart,
                         bool validePoint, engine::Vector3 targetPoint, SkillIndexQueue skillIndexs,
                         float scaleFactor) override;
    void onShipDeathBattleLog(Core* core, ShipCore* attackGo) override;

    // --- talents and traits (GameProxyTalents.cpp) ---
    // A talent's request, to the battle mode while a battle runs for a live ship with a captain.
    void NoticeTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                             const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts);
    // A trait's request, to the battle mode while a battle runs for a live ship.
    void NoticeTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t triggerType, Core* core,
                                const std::string& param, const std::string& param2);
    // The links of a captain talent, by its id: 215, 311 and 314 link ships, others nothing.
    void TriggerTalentEffect(std::int32_t talentId, Core* sourceCore, const std::vector<Core*>& targets) override;
    // The effect of talent 311.
    void TakeTheLeadEffect(Core* sourceCore, const std::vector<Core*>& targets) override;

    // --- notices of the simulation: units, weapons, skills, selection (GameProxyUnitNotices.cpp) ---
    void NoticeHintSkill(bool sync, bool show, Core* core, DeviceData* deviceData);
    void NoticeFireSkill(Core* core, DeviceData* deviceData);
    SkillIndexQueue GetSkillIndexs(SkillData* skillData) override;
    bool NoticeMuzzleShoot(Core* core, engine::Transform* muzzle, DeviceData* dc, BaseCore* target);
    void NoticeUavMuzzleShoot(UAVCore* uavCore, engine::Transform* uavMuzzle, DeviceData* dc, BaseCore* target);
    void NoticeAddSkill(AbstractSkill* skill);
    void NoticeRemoveSkill(AbstractSkill* skill);
    void RemoveSkill(std::int32_t skillIndex);
    void NoticeFireShield(Core* core, bool force);
    void NoticeCancelShield(Core* core);
    void NoticeFireDrone(Core* core, std::int32_t droneIndex);
    void NoticeAiAction(Core* core, std::int32_t id);
    void NoticeObstaclesCreat(std::int32_t num);
    void NoticeCollectFire(const std::vector<Core*>& list, Core* target);
    void NoticeChangeFormation(Core* core);
    void NoticeAddSpaceship(Core* core);
    void NoticeRemoveSpaceship(Core* core);
    void NoticeAddUav(UAVCore* core);
    void NoticeRemoveUav(UAVCore* core);
    void NoticeShipGotoBattle(std::int32_t shipIndex);
    void NoticeBeginDragShip(Core* core, bool isPlaying, bool dragEf);
    void NoticeDragShip(Core* core);
    void NoticeEndDragShip(Core* core, bool dragEf);
    // --- hit resolution (GameProxyHits.cpp) ---
    // A skill object touched a unit: the battle mode is told, then the hit is resolved here
    // unless the client does not render damage. True when the skill runs its own hit handling.
    bool NoticeDamageSpaceship(Core* beAttack, engine::Collider* collider, AbstractSkill* skill, float distance,
                               engine::Vector3 point);
    bool NoticeDamageDefender(Core* beAttack, engine::Collider* collider, AbstractSkill* skill, float distance,
                              engine::Vector3 point);
    bool NoticeDamageUav(UAVCore* beAttack, AbstractSkill* skill, float distance);
    bool NoticeDamageSkill(AbstractSkill* beAttack, engine::Collider* collider, AbstractSkill* skill, float distance,
                           engine::Vector3 point);
    // The ship behind a shot for the stern rule: the owner when a ship, else the owner's carrier.
    Core* GetCoreBySkill(AbstractSkill* skill);
    // A hit from behind the target counts as a stern hit for a ship with the stern bonus.
    SpaceshipPart CalHipPartForBackstab(Core* backstabCore, SpaceshipPart part, Core* beAttack, engine::Vector3 point);
    float CalBackstabDamage(float factor, Core* backstabCore, SpaceshipPart part);
    // With the bullet limit on, each amount times the shot's thinning factor, truncated.
    void DamageScaledByBulletNum(float scale, std::int32_t& hot, std::int32_t& kinetic, std::int32_t& electric,
                                 std::int32_t& real);

    // --- damage application and feedback (GameProxyDamage.cpp) ---
    // One ally's share of a shared hit: into its open shield first (offline), then its hull.
    void AverageDamage(Core* beAttack, Core* attacker, SpaceshipPart part, std::int32_t hot, std::int32_t electric,
                       std::int32_t kinetic, std::int32_t real, std::int32_t total);
    // Apply and present a hit the server resolved, when the client does not render damage.
    void OnDamageSpaceship(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) override;
    void OnDamageUAV(Core* srcCore, UAVCore* drone, const S2CSingleHitHp& data) override;
    void OnDamageDefend(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) override;
    void OnBuffDamage(Core* beAttack, std::int32_t damage) override;
    void onStatisticsDamage(std::int32_t total, std::int32_t real, std::int32_t hot, std::int32_t electric,
                            std::int32_t kinetic, bool crit, ShipCore* attacker);
    // Damage numbers: none for 0 or while the battle is only watched; marks always.
    void onRenderingDamage(bool crit, DeviceType deviceType, std::int32_t total, std::int32_t key,
                           engine::Vector3 position);
    void onRenderingDamage(SkillType skillType, std::int32_t total, std::int32_t key, engine::Vector3 position);
    void onRenderingMiss(std::int32_t key, engine::Vector3 position);
    void onRenderingImmunity(std::int32_t key, engine::Vector3 position);

    // Ends a lock-on that aiming left behind (selection changed or freed, battle left Playing),
    // unless the aiming ship is `keep`.
    void ReleaseAimingLock(Core* keep = nullptr);

    // --- buff notices and buff damage (GameProxyEffects.cpp) ---
    // To the battle mode for every action but None.
    void NoticeAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param);
    void NoticeRemoveEffect(BaseEffect* effect);
    // Damage of a periodic buff; each does nothing without a live host or a running battle.
    void LogicRequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack, float hotValue, float electValue,
                                           float kineticValue, bool isPercent) override;
    void LogicRequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack, float hotValue, float electValue,
                                     float kineticValue, bool isPercent) override;
    void LogicRequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack, float hotValue, float electValue,
                                       float kineticValue, bool isPercent) override;

    // Subscribes every notice handler to its event; the constructor does, and doing it again
    // (after the bus was cleared) never doubles a handler.
    void SubscribeNotices();

    // --- server-notice handlers, subscribed by the constructor ---
    void onMasterCallback(const S2CNoticeMaster& msg);
    void onDamageCallback(const S2CSingleHitHp& msg) override;
    void onReleaseSkillCallback(const S2CSingleUseSkill& msg) override;
    void onBuffDamageCallback(const S2CSingleBuffDamage& msg);
    void onUseShieldCallback(const S2CSingleUseShield& msg);
    void onCancelShieldCallback(const S2CSingleCancelShield& msg);
    void onPingCallback(const S2CPing& msg);
    void onSpaceshipOrderCallback(const S2CSpaceshipOrder& msg);
    void onPlayEmojiCallback(const S2CPlayEmoji& msg);
    void onReleaseDroneCallback(const S2CReleaseDrone& msg);
    void onCharacterTriggerCallback(const S2CNoticeCharacterTrigger& msg) override;
    void onRandomSeedCallback(const S2CNoticeRandomSeed& msg);
    void onTriggerTalentCallback(const S2CTriggerTalent& msg);
    void onNoticeBattleShipCallback(const S2CNoticeBattleShip& msg);
    void onNoticeBattleCreateBuffCallback(const S2CNoticeBuffCreate& msg);
    void onDamageShieldCallback(const S2CSingleHitHp& msg) override;
    void onCollectFireCallback(const S2CNoticeCollectFire& msg);
    void onSkillBuffTriggetCallback(const S2CNoticeSkillBuffTrigger& msg) override;
    void onNpcShipRetreatCallback(const S2CNoticeNpcShipRetreat& msg);
    void onShipLocationCallback(const S2CNoticeShipLocation& msg);
    void onPvpLoadingCallback(const S2CPvPNoticePrepare& msg);
    void onPvpStartFightCallback(const S2CPvPNoticeStartFight& msg);
    void onPvpFormationCallback(const S2CPvPNoticeFormation& msg);
    void onPvpPathCallback(const S2CPvPNoticePath& msg);
    void onPvpReleaseSkillCallback(const S2CPvPNoticeReleaseSkill& msg);
    void onPvpReadyReleaseSkillCallback(const S2CPvPNoticeReadyReleaseSkill& msg);
    void onPvpCancelReleaseSkillCallback(const S2CPvPNoticeCancelReleaseSkill& msg);
    void onPvpUpdateLocCallback(const S2CPvPNoticeUpdateLoc& msg);
    void onPvpAttackCallback(const S2CNoticeAttack& msg) override;
    void onPvpPlayerOfflineCallback(const S2CNoticeOfflinePvP& msg);
    void onPvpPlayerOnlineCallback(const S2CNoticeReconnectPvP& msg);
    void onPvpForceExitCallback(const S2CNoticeQuitFight& msg);
    void onGvgNewSupportCallback(CNetRecvMsg* msg);
    void onPgbCorpsBossDamage(const S2CNoticeCorpsBossDamage& msg);
    void onRouteBossDamage(const S2CNoticeThreatBossDamage& msg);
    void onReconnectCallback(const S2CReconnect& msg);
    void OnHitPackCallback(const S2CUnitHitPack& msg);
    void OnBuffChangeCallback(const S2CBuffChange& msg);
    void OnUnitBubbling(const S2CUnitBubbling& msg);
    void OnFallingStoneCallback(const S2CFallingStoneDown& msg);
    void onPgbCorpsBossInfo(const S2CNoticeCorpstBossInfo& msg);
    void onRouteBossInfo(const S2CNoticeThreatBossInfo& msg);
    void onNoticeBossPlayerDamage(const S2CNoticeBossPlayerDamage& msg);
    void onDeviceFlushCallback(const S2CDeviceInfoFlush& msg);
    void onBattleReconnect();
    void onBattleBrokenConnect();

    // Hot, electric and kinetic of the hit at hand, handed to the trait triggers; every hit
    // refills it instead of making an array.
    static inline std::array<std::int32_t, 3> staticDamageArray{};

private:
    GameProxy();
    ~GameProxy() = default;

    void SetPlayerIsHosting();
    bool HasManager() const;

    FightData* m_currentData = nullptr; // the builder's; outlives the battle
    engine::Ref<GameManager> m_currentManager;
    std::unique_ptr<IProcesser> m_currentProcesser;
    bool m_isBinded = false;
    bool m_isGaming = false;
    const CoreList m_emptyList;
    float m_oldFightScaleTime = 0.0f;
    std::int32_t m_increaseIndex = 0;
    engine::Ref<Core> m_aimingCore; // the ship whose aiming set a lock-on
    bool m_canApplyForLeaveFightScene = true;
};

} // namespace vor
