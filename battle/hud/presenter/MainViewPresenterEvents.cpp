// The presenter's 61 listeners and the handlers that build the ships' displays and the
// selected ship's panels.
#include <cmath>

#include "battle/core/GameProxy.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UITable.h"

namespace vor {

using namespace hud;
using F = FIGHT_MESSAGE;

namespace {

// Adds or removes one listener; a delegate of the same owner and method is the same listener.
template <class... T, class M> void Bind(bool add, MainViewPresenter* self, const FightEventKey<T...>& key, M method) {
    // The delegate is built from the owner and the method on each call, so RegisterAll(false)
    // needs no stored handle: the one made here equals the one an earlier RegisterAll(true) handed
    // over.
    events::Delegate<T...> d(self, method);
    if (add) {
        // Registration takes the delegate by move, while removal below passes it as a plain value
        // to compare against.
        GameProxy::Instance().RegisterListener(key, std::move(d));
    } else {
        GameProxy::Instance().UnRegisterListener(key, d);
    }
}

// A copy of a layout template: its template node when it was built from one, else nothing.
engine::GameObject* Copy(engine::GameObject* templateGo, engine::Transform* parent) {
    // A null template yields null, not an error, so each caller tests the result and carries on
    // without that piece of the screen.
    return templateGo != nullptr ? engine::InstantiateClone(templateGo, parent) : nullptr;
}

} // namespace

// One table serves both directions: true adds every listener below and false removes the same
// ones. Keeping a single list means a message cannot be added here and forgotten on removal. The
// handler's parameters must fit the key's argument types, because Bind builds the delegate type
// from the key.
void MainViewPresenter::RegisterAll(bool add) {
    // Each member function here opens with this macro, given its own address and its arguments. It
    // stands ahead of all early returns, so it is reached even when the handler then finds nothing
    // to do.
    VOR_HOOK(&MainViewPresenter::RegisterAll, this, add);
    using P = MainViewPresenter;
    Bind(add, this, F::LOGIC_ADD_FASTER_SPACESHIP, &P::onAddFasterObject);
    Bind(add, this, F::LOGIC_REMOVE_FASTER_SPACESHIP, &P::onRemoveFasterObject);
    Bind(add, this, F::LOGIC_ADD_GAMEOBJECT, &P::onAddFightObject);
    Bind(add, this, F::UI_GAME_DAMAGE, &P::onUpdateDamageCount);
    Bind(add, this, F::LOGIC_2_UI_LOCATION_POINT, &P::onAddLocationObject);
    Bind(add, this, F::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP, &P::onActiveDragSlowDownSpaceship);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_BATTLELOG, &P::onRefreshBattleLog);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY, &P::onPreviewEnergy);
    Bind(add, this, F::LOGIC_2_UI_TRANSLATE_CAMERA, &P::onTranslateCamera);
    Bind(add, this, F::LOGIC_2_UI_ACTIVE_VIEWCAMERA, &P::onActiveViewCamera);
    Bind(add, this, F::LOGIC_2_UI_ACTIVE_LOADING, &P::onActiveLoading);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_BOSS, &P::onRefreshBoss);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_BOSSDAMAGE, &P::onRefreshBossDamage);
    Bind(add, this, F::LOGIC_2_UI_WAVE, &P::onRefreshWaveNum);
    Bind(add, this, F::LOGIC_2_UI_SHOW_BOSS_HUB, &P::onShowBossHub);
    Bind(add, this, F::LOGIC_2_UI_HIDE_BOSS_HUB, &P::onHideBossHub);
    Bind(add, this, F::LOGIC_2_UI_BOSS_WARN, &P::onBossWarn);
    Bind(add, this, F::LOGIC_2_UI_OPEN_Aniamtion, &P::onOpenAnimationUI);
    Bind(add, this, F::LOGIC_2_UI_CLOSE_Animation, &P::onCloseAnimationUI);
    Bind(add, this, F::LOGIC_2_UI_OPEN_Drama, &P::onOpenDramaUI);
    Bind(add, this, F::LOGIC_2_UI_BOOST_Drama, &P::onBoostDramaUI);
    Bind(add, this, F::LOGIC_2_UI_CLOSE_Drama, &P::onCloseDramaUI);
    Bind(add, this, F::LOGIC_2_UI_OPEN_PREPARE, &P::onOpenPrepareUI);
    Bind(add, this, F::LOGIC_2_UI_CLOSE_PREPARE, &P::onClosePrepareUI);
    Bind(add, this, F::LOGIC_2_UI_OPEN_PLAYING, &P::onOpenPlayingUI);
    Bind(add, this, F::LOGIC_2_UI_CLOSE_PLAYING, &P::onClosePlayingUI);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_PREPARE, &P::onRefreshPrepareUI);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_PLAYING, &P::onRefreshPlayingUI);
    Bind(add, this, F::LOGIC_2_UI_RAGEMODE, &P::onRageModeShow);
    Bind(add, this, F::LOGIC_2_UI_EMPTY, &P::onEmptyUI);
    Bind(add, this, F::LOGIC_2_UI_ACTIVE, &P::onActiveUI);
    Bind(add, this, F::LOGIC_2_UI_AR_EMPTY, &P::onEmptyARUI);
    Bind(add, this, F::LOGIC_2_UI_AR_OPENDOOR, &P::onOpenARDoor);
    Bind(add, this, F::LOGIC_2_UI_AR_ENTER, &P::onEnterDoor);
    Bind(add, this, F::LOGIC_2_UI_ARPVP_EMPTY, &P::onEmptyARPVPUI);
    Bind(add, this, F::LOGIC_2_UI_ARPVP_SCANFINISH, &P::onARPVPScanFinish);
    Bind(add, this, F::LOGIC_2_UI_ARPVP_QUIT, &P::S2CNoitceQuitAR);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_SCENEMESSAGE, &P::onRefreshSceneMessage);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_SUPPORT, &P::onRefreshSupport);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN, &P::onRefreshSupportCountDwon);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_TACTICEDAMAGE, &P::onRefreshTacticeDamage);
    Bind(add, this, F::LOGIC_2_UI_INIT_TEAMFIGHT, &P::onInitializeTeamCore);
    Bind(add, this, F::LOGIC_2_UI_ACTIVE_TEAMFIGHT, &P::onActiveTeamCore);
    Bind(add, this, F::LOGIC_2_UI_DESTORY_TEAMFIGHT, &P::onDestoryTeamCore);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_TEAMFIGHT, &P::onRefreshTeamFight);
    Bind(add, this, F::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, &P::onShowTeamFightJoin);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_COUNTDOWNTIME, &P::onRefreshCountDown);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_MISSIONDES, &P::onRefreshMissionDes);
    Bind(add, this, F::LOGIC_2_UI_SHOW_HUD, &P::onShowHUD);
    Bind(add, this, F::LOGIC_2_UI_SELECTED_SPACESHIP, &P::onSelectedSpaceship);
    Bind(add, this, F::LOGIC_2_UI_RELEASE_SPACESHIP, &P::onReleaseSpaceship);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_SHIPCHAT, &P::onActiveShipChat);
    Bind(add, this, F::LOGIC_2_UI_REFRESH_PREPARESPACESHIP, &P::onRefreshPrepareSpaceship);
    Bind(add, this, F::LOGIC_2_UI_PLAY_EMOJI, &P::onPlayEmoji);
    Bind(add, this, F::LOGIC_2_UI_ACTIVE_SPECIAL_SKILL_PLANE, &P::onActiveSpecialSkillPlane);
    Bind(add, this, F::LOGIC_2_UI_REPLAY_FIGHT, &P::onReplayModeFight);
    Bind(add, this, F::LOGIC_GAME_STATE, &P::OnGameState);
    Bind(add, this, F::SHOW_FAST_TALK, &P::onShowFastTalk);
    Bind(add, this, F::RESET_ALL_SKILL, &P::OnResetAllSkill);
    Bind(add, this, F::MINE_SPACESHIP_ALL_DEAD, &P::OnSpaceshipAllDead);
    Bind(add, this, F::REMOVE_SKILL, &P::OnRemoveSkill);
    // The count is written by hand and equals the number of Bind lines above. A line added or
    // taken out needs the same change here, since nothing derives the number.
    m_listenerCount = add ? 61 : 0;
}

// --- ships and locations ---

void MainViewPresenter::onAddFasterObject(Core* core, bool isOverlay, std::int32_t maxShipCount) {
    VOR_HOOK(&MainViewPresenter::onAddFasterObject, this, core, isOverlay, maxShipCount);
    // Both conditions are needed: messages can arrive while the layout has no such panel, and a
    // null ship has nothing to list.
    if (core != nullptr && uiFasterPanel) {
        uiFasterPanel->SetFaster(core, isOverlay, maxShipCount);
    }
}

void MainViewPresenter::onRemoveFasterObject(Core* core) {
    VOR_HOOK(&MainViewPresenter::onRemoveFasterObject, this, core);
    if (core != nullptr && uiFasterPanel) {
        uiFasterPanel->UnSetFaster(core);
    }
}

// Makes the pointer that follows a ship or a location. The copy goes under uiPointRoot, gets a
// MaskPlane aimed at the target, and is recorded in uiMaskPlaneList so that onActiveMaskPlane can
// show or hide it with the rest. Returns null, with nothing recorded, when the template is
// missing.
engine::GameObject* MainViewPresenter::MakeMarker(engine::GameObject* templateGo, engine::GameObject* target) {
    VOR_HOOK(&MainViewPresenter::MakeMarker, this, templateGo, target);
    engine::GameObject* marker = Copy(templateGo, nullptr);
    if (marker == nullptr) {
        return nullptr;
    }
    // The copy is activated explicitly, so the marker shows whether or not its template is kept
    // inactive in the layout.
    marker->SetActive(true);
    engine::Transform* t = marker->transform();
    t->SetParent(uiPointRoot ? uiPointRoot->transform() : nullptr, false);
    // Position, rotation and scale are all set after the parent, so the marker starts at the
    // root's origin at unit scale whatever values the template carried.
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    Logic::Fight::MaskPlane* mask = AddIfAbsent<Logic::Fight::MaskPlane>(marker);
    mask->SetContent(target, uiCamera.get(), nullptr);
    // The entry is read back through get() and tested for null before use, so code that walks this
    // list must keep that test.
    uiMaskPlaneList.emplace_back(mask);
    return marker;
}

// Gives a newly added ship its two displays: a HUD copy driven by a HUDPlane, and a marker from
// MakeMarker. The side of the ship picks both templates. The ship is then told about each, through
// SetHudPlane and SetMaskPlane. An object without a Core is no ship and is ignored.
void MainViewPresenter::onAddFightObject(engine::GameObject* obj) {
    VOR_HOOK(&MainViewPresenter::onAddFightObject, this, obj);
    Core* core = obj != nullptr ? obj->GetComponent<Core>() : nullptr;
    if (core == nullptr) {
        return;
    }
    engine::GameObject* hudTemplate = nullptr;
    engine::GameObject* markTemplate = nullptr;
    // The order of the tests decides the side: a client ship is caught first, then self-neutral
    // and other player ships, and whatever is left counts as an enemy. A new kind of ship that
    // matches none of the tests therefore gets the enemy look.
    if (ShipExtensions::IsClient(core)) {
        // In GVG a titan's retinue on the client side takes the neutral HUD but still the player
        // marker, so only half of its look changes. In other modes it looks like any client ship.
        const bool retinue = battleState == BattleState::GVG && core->IsClientTitanRetinue();
        hudTemplate = retinue ? uiNeutralHud.get() : uiPlayerHud.get();
        markTemplate = uiPlayerPoint.get();
    } else if (ShipExtensions::IsSelfNeutral(core) || ShipExtensions::IsPlayer(core)) {
        hudTemplate = uiNeutralHud.get();
        markTemplate = uiNeutralPoint.get();
    } else {
        hudTemplate = uiEnemyHud.get();
        markTemplate = uiEnemyPoint.get();
    }
    engine::GameObject* hud = Copy(hudTemplate, nullptr);
    engine::GameObject* marker = markTemplate;
    if (hud != nullptr) {
        hud->transform()->SetParent(uiHudRoot ? uiHudRoot->transform() : nullptr, false);
        // Every HUD, enemy and neutral ones included, takes the scale of the player template, so
        // all are the same size. Without a player template the copy keeps the scale it came with.
        if (engine::GameObject* player = uiPlayerHud.get()) {
            hud->transform()->SetLocalScale(player->transform()->localScale());
        }
        auto plane = std::make_unique<HUDPlane>();
        plane->SetContent(hud, core, uiCamera.get());
        // The callback holds a bare pointer to this presenter, which also owns the plane through
        // uiHudPlaneList. A plane moved to an owner that outlives the presenter would need this
        // callback cleared.
        plane->onDisposed = [this](HUDPlane* p) { OnHudDisposed(p); };
        // The pointer is taken before the move below, which leaves the local unique_ptr empty. The
        // list is the owner; the ship only receives a plain pointer to the plane.
        HUDPlane* raw = plane.get();
        uiHudPlaneList.push_back(std::move(plane));
        hud->SetActive(true);
        core->SetHudPlane(raw);
    } else {
        // A missing HUD is logged but does not end the handler, so the ship still gets its marker.
        VOR_ERROR("uiHud is null");
    }
    // MakeMarker has already attached the MaskPlane, so the component can be looked up on the
    // object it returns. When no marker was made the ship's mask plane is left untouched.
    if (engine::GameObject* made = MakeMarker(marker, obj)) {
        core->SetMaskPlane(made->GetComponent<Logic::Fight::MaskPlane>());
    }
}

void MainViewPresenter::onAddLocationObject(engine::GameObject* obj, std::int32_t cp, float radius) {
    VOR_HOOK(&MainViewPresenter::onAddLocationObject, this, obj, cp, radius);
    // Stays null when the layout has neither location display; the marker at the end is made in
    // that case too.
    engine::GameObject* display = nullptr;
    // Only cp 1 asks for the rescue display. Any other value takes the enemy one, and so does cp 1
    // when the rescue display is missing from the layout.
    if (cp == 1 && uiLocationRescue) {
        display = uiLocationRescue.get();
    } else if (uiLocationEnemy) {
        display = uiLocationEnemy.get();
    }
    if (display != nullptr) {
        // The copy is placed beside its template, under the same parent, and takes the same local
        // scale, so it is laid out as the template would be.
        if (engine::GameObject* copy = Copy(display, display->transform()->parent())) {
            copy->transform()->SetLocalScale(display->transform()->localScale());
            SpecialPlane* special = AddIfAbsent<SpecialPlane>(copy);
            special->Initialize();
            // The offset lifts the display in proportion to the size of the place: a radius of 4
            // gives 6 units on the y axis, a radius of 10 gives 15.
            special->SetContent(obj, uiCamera.get(), engine::Vector3{0.0f, 1.5f * radius, 0.0f});
            special->SetActive(true);
            uiSpecialPlaneList.emplace_back(special);
        }
    }
    // The marker does not depend on the display above. A location without a display is still
    // pointed at.
    MakeMarker(uiOtherPoint.get(), obj);
}

void MainViewPresenter::onUpdateDamageCount(std::int32_t value, UIDamageType type, std::int32_t key,
                                            engine::Vector3 pos) {
    VOR_HOOK(&MainViewPresenter::onUpdateDamageCount, this, value, type, key, pos);
    if (DamagePlane* damage = uiDamagePlane.get()) {
        // The argument order changes here: the message brings value before type, the panel wants
        // type before value.
        damage->Addition(type, value, key, pos, uiCamera.get());
    }
}

void MainViewPresenter::onRefreshBattleLog(const std::string& msg, std::int32_t lvl) {
    VOR_HOOK(&MainViewPresenter::onRefreshBattleLog, this, msg, lvl);
    // Empty messages are dropped, so they add no blank row to the log.
    if (uiBattleLogPlane && !msg.empty()) {
        uiBattleLogPlane->Addition(msg, lvl);
    }
}

void MainViewPresenter::onPreviewEnergy(bool show, float costValue) {
    VOR_HOOK(&MainViewPresenter::onPreviewEnergy, this, show, costValue);
    if (SpaceshipPlane* ship = uiSpaceshipPlane.get()) {
        ship->SetPreview(show, costValue);
        // While onEmptyUI's flag is up, the ship panel is switched off after the preview has been
        // set. A preview that arrives on an emptied screen thus updates the panel's content
        // without leaving it visible.
        if (isStopAllUi) {
            Switch(ship->gameObject(), false);
        }
    }
}

// --- mode panels ---

void MainViewPresenter::onRefreshBoss(BattleState state, Core* core) {
    VOR_HOOK(&MainViewPresenter::onRefreshBoss, this, state, core);
    // The state that came with the message picks the panel, not the presenter's battleState. WOLF
    // and PGB share one boss panel, ROUTE has its own, and a message for any other state is
    // ignored.
    if (state == BattleState::WOLF || state == BattleState::PGB) {
        if (uiBossPlane) {
            uiBossPlane->SetContent(core);
        }
    } else if (state == BattleState::ROUTE && uiRouteBossPlane) {
        uiRouteBossPlane->SetContent(core);
    }
}

void MainViewPresenter::onRefreshBossDamage(BattleState state, const std::vector<std::string>& messages) {
    VOR_HOOK(&MainViewPresenter::onRefreshBossDamage, this, state, messages);
    // Damage lines go to PGB and ROUTE only. WOLF, which shares the boss panel in onRefreshBoss,
    // is not served here.
    if (state == BattleState::PGB && uiBossPlane) {
        uiBossPlane->SetMessage(messages);
    } else if (state == BattleState::ROUTE && uiRouteBossPlane) {
        uiRouteBossPlane->SetMessage(messages);
    }
}

void MainViewPresenter::onRefreshWaveNum(BattleState state, std::int32_t curWaveIndex, std::int32_t waveCount) {
    VOR_HOOK(&MainViewPresenter::onRefreshWaveNum, this, state, curWaveIndex, waveCount);
    // The wave and boss handlers from here to onBossWarn share one rule: the message must name
    // WOLF and the wolf panel must exist, otherwise the message is dropped.
    if (state == BattleState::WOLF && uiWolfPlane) {
        uiWolfPlane->RefreshWaveNum(curWaveIndex, waveCount);
    }
}

void MainViewPresenter::onShowBossHub(BattleState state, Core* core) {
    VOR_HOOK(&MainViewPresenter::onShowBossHub, this, state, core);
    if (state == BattleState::WOLF && uiWolfPlane) {
        uiWolfPlane->ShowBossHub(core);
    }
}

void MainViewPresenter::onHideBossHub(BattleState state, Core* core) {
    VOR_HOOK(&MainViewPresenter::onHideBossHub, this, state, core);
    if (state == BattleState::WOLF && uiWolfPlane) {
        uiWolfPlane->HideBossHub(core);
    }
}

void MainViewPresenter::onBossWarn(BattleState state, bool isShow) {
    VOR_HOOK(&MainViewPresenter::onBossWarn, this, state, isShow);
    if (state == BattleState::WOLF && uiWolfPlane) {
        uiWolfPlane->IsShowBossWarn(isShow);
    }
}

void MainViewPresenter::onInitializeTeamCore(std::int32_t index, bool isClient) {
    VOR_HOOK(&MainViewPresenter::onInitializeTeamCore, this, index, isClient);
    if (uiTeamFightPlane) {
        uiTeamFightPlane->InitTeamCore(index, isClient);
    }
}

void MainViewPresenter::onActiveTeamCore(std::int32_t index) {
    VOR_HOOK(&MainViewPresenter::onActiveTeamCore, this, index);
    if (uiTeamFightPlane) {
        uiTeamFightPlane->ActviceTeamCore(index);
    }
}

void MainViewPresenter::onDestoryTeamCore(std::int32_t index) {
    VOR_HOOK(&MainViewPresenter::onDestoryTeamCore, this, index);
    if (uiTeamFightPlane) {
        uiTeamFightPlane->DestoryTeamCore(index);
    }
}

void MainViewPresenter::onRefreshTeamFight(const std::string& playerName) {
    VOR_HOOK(&MainViewPresenter::onRefreshTeamFight, this, playerName);
    if (uiTeamFightPlane) {
        uiTeamFightPlane->SetPlayerName(playerName);
    }
}

void MainViewPresenter::onShowTeamFightJoin(bool selfSpaceship) {
    VOR_HOOK(&MainViewPresenter::onShowTeamFightJoin, this, selfSpaceship);
    // The join notice is shown whoever joined; the reinforcement counters below move only when the
    // ship is the player's own.
    if (uiTeamFightPlane) {
        uiTeamFightPlane->ShowJoin(3.0f);
    }
    // The wolf counter relies on its panel being present, while the duel counter also checks
    // battleState, so a duel panel in another mode is not counted up.
    if (uiWolfPlane && selfSpaceship) {
        uiWolfPlane->AddReinforce();
    }
    if (battleState == BattleState::DUEL && selfSpaceship && uiDuelPlane) {
        uiDuelPlane->AddReinforce();
    }
}

void MainViewPresenter::onShowHUD(bool state) {
    VOR_HOOK(&MainViewPresenter::onShowHUD, this, state);
}

void MainViewPresenter::onActiveShipChat(std::int32_t index) {
    VOR_HOOK(&MainViewPresenter::onActiveShipChat, this, index);
}

void MainViewPresenter::onPlayEmoji(const std::string& emojiName) {
    VOR_HOOK(&MainViewPresenter::onPlayEmoji, this, emojiName);
    if (uiFacePlane) {
        uiFacePlane->PlayEmoji(emojiName);
    }
}

void MainViewPresenter::onActiveSpecialSkillPlane(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveSpecialSkillPlane, this, state);
    // This switches the grid's object, whereas onActiveCoreSkillPlane and
    // onInitializeFightGameSkill switch uiSkillRoot. The two settings are independent: turning one
    // on does not undo the other being off.
    if (ui::UIGrid* grid = uiSkillGrid.get()) {
        Switch(grid->gameObject(), state);
    }
}

void MainViewPresenter::onShowFastTalk(const std::string& name, const std::string& text, std::int32_t headId,
                                       std::int32_t headFrameId) {
    VOR_HOOK(&MainViewPresenter::onShowFastTalk, this, name, text, headId, headFrameId);
    if (uiQuickChat) {
        uiQuickChat->ShowFastTalk(name, text, headId, headFrameId);
    }
}

void MainViewPresenter::OnResetAllSkill() {
    VOR_HOOK(&MainViewPresenter::OnResetAllSkill, this);
    if (uiWolfPlane) {
        uiWolfPlane->ShowResetAllSkill();
    }
}

void MainViewPresenter::OnSpaceshipAllDead() {
    VOR_HOOK(&MainViewPresenter::OnSpaceshipAllDead, this);
    // With a wolf panel the exit button appears at once when the ships are gone. In DUEL the
    // decision further down runs afterwards and has the last word.
    if (uiWolfPlane) {
        onActiveExitButton(true);
    }
    if (battleState != BattleState::DUEL) {
        return;
    }
    // In a duel the player may still have ships to send, so the exit depends on the player's own
    // support record, looked up by the client's id. The loop takes the first match and steps over
    // entries that are null or have no player.
    const FightData* data = GameProxy::Instance().LogicRequestGameData();
    const SupportData* own = nullptr;
    if (data != nullptr) {
        for (const auto& support : data->friendPlayerDatas) {
            if (support != nullptr && support->player != nullptr && support->player->uniqueId == data->clientId) {
                own = support.get();
                break;
            }
        }
    }
    // The exit shows once the support count has reached the number of ships the player brought.
    // With 5 ships, a count of 3 keeps it hidden and 5 shows it. Without a record it shows too,
    // and the short circuit then keeps own from being read. When own is set its player is known to
    // be non-null, because the loop accepts no other entry.
    const bool show = own == nullptr || own->count >= static_cast<std::int32_t>(own->player->Spaceships().size());
    onActiveExitButton(show);
}

void MainViewPresenter::OnRemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&MainViewPresenter::OnRemoveSkill, this, skillIndex);
    GameProxy::Instance().RemoveSkill(skillIndex);
}

// --- the selected ship ---

void MainViewPresenter::onSelectedSpaceship(bool isClient, Core* core) {
    VOR_HOOK(&MainViewPresenter::onSelectedSpaceship, this, isClient, core);
    // The hint may still describe a skill of the ship selected before, so it starts fading out
    // before the panels change.
    if (HintPlane* tip = uiSkillTooltip.get()) {
        tip->SetFadeOut();
    }
    // Only the client's own ship gets skill panels, train data and a mark in the quick-select
    // panel. For another ship the skill panels are cleared instead, so they cannot keep showing
    // the previous ship's controls.
    if (isClient) {
        onActiveCoreSkillPlane(core);
        onUpdateTrainData(core);
        if (uiFasterPanel) {
            uiFasterPanel->Selection(core);
        }
    } else {
        onActiveCoreSkillPlane(nullptr);
    }
    // The ship panel is filled for either side, so a ship that is not the client's can still be
    // looked at.
    onPreviewSpaceship(core);
}

void MainViewPresenter::onReleaseSpaceship() {
    VOR_HOOK(&MainViewPresenter::onReleaseSpaceship, this);
    // Release undoes both halves of a selection, but leaves the train data and the quick-select
    // panel as they are.
    onActiveCoreSkillPlane(nullptr);
    onPreviewSpaceship(nullptr);
}

void MainViewPresenter::onPreviewSpaceship(Core* core) {
    VOR_HOOK(&MainViewPresenter::onPreviewSpaceship, this, core);
    // Null is a normal argument here: release and the opening of each phase pass it when no ship
    // is selected.
    if (uiSpaceshipPlane) {
        uiSpaceshipPlane->SetContent(core);
    }
}

void MainViewPresenter::onUpdateTrainData(Core* core) {
    VOR_HOOK(&MainViewPresenter::onUpdateTrainData, this, core);
    // Unlike the ship panel, a null ship is not passed on, so the last train data stays.
    if (uiTrainData && core != nullptr) {
        uiTrainData->SetContent(core);
    }
}

// The single place where skillCore changes. A new ship rebuilds the skill, system and AI panels
// from it; null hides them. Selection, release and the phase openings all go through here.
void MainViewPresenter::onActiveCoreSkillPlane(Core* core) {
    VOR_HOOK(&MainViewPresenter::onActiveCoreSkillPlane, this, core);
    // Choosing the same ship again does no work, which spares the rebuild of its panels. The same
    // goes for a second null in a row: the panels are not hidden again.
    if (core == skillCore.get()) {
        return;
    }
    // Must come before the three calls below, because they take no argument and read the ship from
    // skillCore.
    skillCore = core;
    if (core != nullptr) {
        onInitializeFightGameSkill();
        onInitializeSystemSkill();
        onInitializeFightGameAi();
        return;
    }
    if (uiDronePlane) {
        uiDronePlane->SetActiveSelf(false);
    }
    if (uiShieldPlane) {
        uiShieldPlane->SetActiveSelf(false);
    }
    // Hiding the root leaves the single skill planes in uiSkillList, ready for reuse by the next
    // ship.
    Switch(uiSkillRoot.get(), false);
    SwitchOf(uiCaptainPlane.get(), false);
    if (uiModePlane) {
        uiModePlane->Show(false);
    }
}

void MainViewPresenter::onInitializeFightGameSkill() {
    VOR_HOOK(&MainViewPresenter::onInitializeFightGameSkill, this);
    if (skillCore == nullptr) {
        return;
    }
    // All planes are hidden first and then shown again one by one as needed. If the last ship had
    // 4 skills and this one has 2, planes 0 and 1 come back and planes 2 and 3 stay hidden.
    for (auto& skill : uiSkillList) {
        if (SkillPlane* plane = skill.get()) {
            plane->Hide();
        }
    }
    // A titan's retinue has no skills to operate here: the function ends with all planes hidden
    // and without switching uiSkillRoot on.
    if (skillCore->IsClientTitanRetinue()) {
        return;
    }
    const DeviceController* devices = skillCore->Device();
    if (devices == nullptr) {
        return;
    }
    // True when the ship has neither shield nor drones. A controller that is missing and one that
    // is present but empty count the same.
    const bool bare = (skillCore->Defense() == nullptr || skillCore->Defense()->IsEmpty()) &&
                      (skillCore->Drone() == nullptr || skillCore->Drone()->IsEmpty());
    ui::UIGrid* grid = uiSkillGrid.get();
    if (grid != nullptr) {
        // The bare position lies 88 units further left on the x axis, -256 against -168; the
        // height is the same.
        grid->transform()->SetLocalPosition(bare ? engine::Vector3{-256.0f, -78.0f, 0.0f}
                                                 : engine::Vector3{-168.0f, -78.0f, 0.0f});
    }
    const auto& tactics = devices->TacticDeviceCores();
    // Plane i belongs to tactic i. An existing plane is reused; one is made when the list is too
    // short or the slot holds null.
    for (std::size_t i = 0; i < tactics.size(); ++i) {
        SkillPlane* plane = i < uiSkillList.size() ? uiSkillList[i].get() : nullptr;
        if (plane == nullptr) {
            engine::GameObject* copy = Copy(uiSkillTemplate.get(), grid != nullptr ? grid->transform() : nullptr);
            // Without a template no plane can be made for this or any later slot, so the loop
            // stops. Planes already shown remain, and the root is still switched on below.
            if (copy == nullptr) {
                break;
            }
            copy->transform()->SetLocalPosition(engine::Vector3{});
            // The template can be read without a test here, since a copy exists only when the
            // template did.
            copy->transform()->SetLocalScale(uiSkillTemplate->transform()->localScale());
            copy->SetActive(true);
            plane = AddIfAbsent<SkillPlane>(copy);
            // An empty slot is refilled in place so later indices do not shift. Otherwise i equals
            // the list's size, because each earlier pass left its slot filled, and appending puts
            // the plane at index i.
            if (i < uiSkillList.size()) {
                uiSkillList[i] = plane;
            } else {
                uiSkillList.emplace_back(plane);
            }
        }
        plane->Show(skillCore.get(), tactics[i].get(), uiSkillTooltip.get());
    }
    Switch(uiSkillRoot.get(), true);
    if (grid != nullptr) {
        // The layout is worked out last, when it is settled which planes are shown and which are
        // hidden.
        grid->Reposition();
    }
}

void MainViewPresenter::onInitializeSystemSkill() {
    VOR_HOOK(&MainViewPresenter::onInitializeSystemSkill, this);
    // Both panels are switched off before the new ship is looked at, so nothing of the previous
    // one stays if the new ship lacks the equipment.
    if (uiShieldPlane) {
        uiShieldPlane->SetActiveSelf(false);
    }
    if (uiDronePlane) {
        uiDronePlane->SetActiveSelf(false);
    }
    ui::UIGrid* grid = uiSystemGrid.get();
    if (skillCore == nullptr) {
        if (grid != nullptr) {
            grid->Reposition();
        }
        return;
    }
    // A shield panel needs a defence controller that actually holds something. The content is set
    // before the panel is switched on, so it does not appear with the previous ship's shield.
    if (uiShieldPlane && skillCore->Defense() != nullptr && !skillCore->Defense()->IsEmpty()) {
        uiShieldPlane->SetContent(skillCore.get(), uiSkillTooltip.get());
        uiShieldPlane->SetActiveSelf(true);
    }
    if (grid != nullptr) {
        grid->Reposition();
        // On an emptied screen the grid is kept off although its content is up to date; otherwise
        // selecting a ship would bring it back.
        Switch(grid->gameObject(), !isStopAllUi);
    }
}

void MainViewPresenter::onInitializeFightGameAi() {
    VOR_HOOK(&MainViewPresenter::onInitializeFightGameAi, this);
    if (skillCore == nullptr) {
        return;
    }
    if (uiCaptainPlane) {
        uiCaptainPlane->SetContent(skillCore.get());
    }
    // The move and caution panels work on the same ship and differ only in the AiType they are
    // given.
    if (uiMovePlane) {
        uiMovePlane->SetContent(skillCore.get(), AiType::Moving);
    }
    if (uiCautionPlane) {
        uiCautionPlane->SetContent(skillCore.get(), AiType::Caution);
    }
    if (uiEnginePlane) {
        uiEnginePlane->SetContent(skillCore.get());
    }
    // One shared flag decides whether the move, caution, engine and mode panels appear. They are
    // filled either way, and the captain panel is not governed by it.
    SwitchOf(uiMovePlane.get(), FightRuntimes::SwitchAiMode);
    SwitchOf(uiCautionPlane.get(), FightRuntimes::SwitchAiMode);
    SwitchOf(uiEnginePlane.get(), FightRuntimes::SwitchAiMode);
    if (uiModePlane) {
        uiModePlane->SetCore(skillCore.get());
        uiModePlane->Show(FightRuntimes::SwitchAiMode);
    }
    if (ui::UIGrid* grid = uiModeGrid.get()) {
        // Runs after the switches above so the grid is arranged with their final visibility.
        grid->Reposition();
    }
}


} // namespace vor
