// The battle screen's AR overlays: "Fight_AR", the entrance through the star-gate door of an AR
// battle against the computer, and "Fight_ARScan", the scan and map exchange of an AR battle
// between two players. The AR managers do the tracking; the screen only calls them.

#include "battle/core/ARKitManager.h"
#include "battle/core/GameProxy.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/Aux.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/time/HostCoroutineManager.h"
#include "net/FightDAL.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITweener.h"

namespace vor {

using namespace hud;

namespace {

std::string_view ScanText(MainViewPresenter::eScane state) {
    switch (state) {
    case MainViewPresenter::eScane::none: return "none";
    case MainViewPresenter::eScane::preScan: return "preScan";
    case MainViewPresenter::eScane::scanning: return "scanning";
    case MainViewPresenter::eScane::scaned: return "scaned";
    }
    // Reached only by a value outside the enumerators, for example 7 cast to eScane. With no
    // default label in the switch, a compiler can warn when a new state is added without a text.
    return "?";
}

// Turns on only the direct parent, and does nothing for a null object or one at the top of the
// hierarchy. Ancestors further up are left as they are.
void SwitchParentOn(engine::GameObject* go) {
    if (go != nullptr && go->transform()->parent() != nullptr) {
        Switch(go->transform()->parent()->gameObject(), true);
    }
}

} // namespace

void MainViewPresenter::SetUpAR() {
    VOR_HOOK(&MainViewPresenter::SetUpAR, this);
    engine::GameObject* screen = gameObject();
    goAR = Child(screen, "Fight_AR");
    btnExitAR = Child(goAR.get(), "Btn_Exit");
    btnOpenAR = Child(goAR.get(), "Btn_Open");
    goScanPre = Child(btnOpenAR.get(), "UI_Bg_kpf");
    goScanning = Child(btnOpenAR.get(), "yanzhengzhong");
    goScaned = Child(btnOpenAR.get(), "yanzhengtongguo");
    goOpenCheck = Child(btnOpenAR.get(), "guanbi");
    goARTips = Child(goAR.get(), "Label_Info");
    doorPoint = AddIfAbsent<Logic::Fight::MaskPlane>(Child(goAR.get(), "Icon_Point"));
    openPoint = AddIfAbsent<UIFollowedPanel>(btnOpenAR.get());
    goOpenARBg = Child(btnOpenAR.get(), "UI_Bg");
    // The test comes before GetComponent because the background may not be found; twClose is then
    // null and btnOpenARAction skips the tween.
    twClose = goOpenARBg ? goOpenARBg->GetComponent<ui::TweenScale>() : nullptr;
    goARScanPVP = Child(screen, "Fight_ARScan");
    btnExitARPVP = Child(goARScanPVP.get(), "Btn_Exit");
    goScanBeginPVP = Child(goARScanPVP.get(), "UI_ScanBegin");
    goScanSucessPVP = Child(goARScanPVP.get(), "UI_ScanSucess");
    goARWaitPVP = Child(goARScanPVP.get(), "Label_BeginTips");
    btnShowARPVP = Child(goARScanPVP.get(), "Btn_Show");

    Switch(goARTips.get(), false);
    Switch(goOpenCheck.get(), false);
    m_isOpeningDoor = false;
    Switch(btnShowARPVP.get(), false);

    using L = ui::UIEventListener;
    if (engine::GameObject* exit = btnExitAR.get()) {
        L::Get(exit)->onClick = [this](engine::GameObject*) {
            // Ending the battle needs the network. Without it the player stays in the battle and
            // gets a warning, provided the host has set one; the confirm dialog closes in both
            // cases.
            if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
                FightTime::timeScale = 1.0f;
                GameProxy::Instance().UIRequestEndGame();
            } else if (const auto& warn = Network::NetworkHost::Host().ShowWarning) {
                warn(ui::Localization::Get("网络异常，请检查网络连接"));
            }
            Switch(uiExitConfirmDig.get(), false);
        };
    }
    if (engine::GameObject* open = btnOpenAR.get()) {
        L* listener = L::Get(open);
        // The door is asked for at whichever comes first, release or the end of the one-second
        // wait. Released after 0.4 s, this branch asks for it. Held for 2 s, the routine does so
        // at 1 s, and the release finds scaned already set and is dropped while m_isOpeningDoor is
        // still true.
        listener->onPress = [this](engine::GameObject* go, bool pressed) {
            if (pressed) {
                HostCoroutineManager::StartCoroutine(this, processARScan(go));
                scanAction(eScane::scanning);
            } else {
                scanAction(eScane::scaned);
                btnOpenARAction(go);
            }
        };
        // Repeats the two calls of a release, so a click that arrives without one still opens the
        // door. When both arrive, the second is dropped while the opening is in progress.
        listener->onClick = [this](engine::GameObject* go) {
            scanAction(eScane::scaned);
            btnOpenARAction(go);
        };
    }
    if (engine::GameObject* exit = btnExitARPVP.get()) {
        L::Get(exit)->onClick = [this](engine::GameObject*) {
            // The server is told before the local teardown, because onARPVPQuit disposes of the
            // battle side and leaves the scene.
            FightDAL::Instance().C2SQuitAR();
            onARPVPQuit();
        };
    }
    if (engine::GameObject* show = btnShowARPVP.get()) {
        // Reads ARPVPOpenAR at the time of the click, so a callback assigned after this set-up is
        // still the one used. No this is captured, as the screen itself takes no part.
        L::Get(show)->onClick = [](engine::GameObject*) { BattleHost::Play(BattleHost::Instance().ARPVPOpenAR); };
    }
}

void MainViewPresenter::scanAction(eScane state) {
    VOR_HOOK(&MainViewPresenter::scanAction, this, state);
    if (state == curScanState) {
        return;
    }
    curScanState = state;
    // Each widget compares itself with the new state, so the old one goes off without being
    // tracked. For scanning the three results are off, on, off; for none all three are off.
    Switch(goScanPre.get(), state == eScane::preScan);
    Switch(goScanning.get(), state == eScane::scanning);
    Switch(goScaned.get(), state == eScane::scaned);
    ShowLine("AR", ScanText(state));
}

// Each press starts one more; none is stopped.
Routine MainViewPresenter::processARScan(engine::GameObject* go) {
    // Wrapped before the wait, because a raw pointer kept across it could outlive the button.
    // Afterwards the object is read back through the Ref.
    engine::Ref<engine::GameObject> button(go);
    co_yield WaitForSeconds(1.0f);
    scanAction(eScane::scaned);
    btnOpenARAction(button.get());
}

void MainViewPresenter::btnOpenARAction(engine::GameObject* go) {
    VOR_HOOK(&MainViewPresenter::btnOpenARAction, this, go);
    if (m_isOpeningDoor) {
        return;
    }
    // Set before the manager is called, so that if OpenARDoor led straight to onOpenARDoor, the
    // flag cleared there would stay cleared.
    m_isOpeningDoor = true;
    if (ui::TweenScale* tween = twClose.get()) {
        tween->SetEnabled(true);
        // Rewinding first makes a later opening play from the start; a tween that has already run
        // would otherwise begin at its end.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    Switch(goOpenCheck.get(), true);
    if (ARKitManager* ar = GameProxy::Instance().GetBattleManager<ARKitManager>()) {
        ar->OpenARDoor();
    }
}

void MainViewPresenter::ChangeCamera(engine::Camera* mainCamera) {
    VOR_HOOK(&MainViewPresenter::ChangeCamera, this, mainCamera);
    // Reaches the displays and special planes present now; one added later is not covered by this
    // call. doorPoint and openPoint are not touched either, as they get their cameras from
    // SetContent.
    for (auto& plane : uiHudPlaneList) {
        if (plane != nullptr) {
            plane->ChangeCamera(mainCamera);
        }
    }
    for (auto& special : uiSpecialPlaneList) {
        if (SpecialPlane* plane = special.get()) {
            plane->ChangeCamera(mainCamera);
        }
    }
}

void MainViewPresenter::onEmptyARUI(bool state, CameraRef theCam, CameraRef mainCam) {
    VOR_HOOK(&MainViewPresenter::onEmptyARUI, this, state, theCam, mainCam);
    emptyUI();
    Switch(goAR.get(), !state);
    if (state) {
        Switch(goARTips.get(), false);
        return;
    }
    // Cleared on each showing, so an opening that was never reported by onOpenARDoor cannot block
    // the button the next time.
    m_isOpeningDoor = false;
    SwitchParentOn(goAR.get());
    Switch(btnExitAR.get(), true);
    Switch(btnOpenAR.get(), true);
    if (engine::GameObject* bg = goOpenARBg.get()) {
        // twClose scales this object when the door opens, so its size has to be put back to 1
        // before the button is shown again.
        bg->transform()->SetLocalScale(engine::Vector3::one());
    }
    // HasInstance is asked first so that Instance is called only when a fight root exists. Without
    // one, door is null and both followers receive null as their target.
    engine::GameObject* door = FightRoot::HasInstance() ? FightRoot::Instance()->GetAux().ARDoorPrefab.get() : nullptr;
    if (Logic::Fight::MaskPlane* marker = doorPoint.get()) {
        // Target and cameras are given before the marker is activated, so it does not start on the
        // content of an earlier battle. The follower below keeps the same order.
        marker->SetContent(door, theCam.get(), mainCam.get());
        marker->SetActive(true);
    }
    if (UIFollowedPanel* follower = openPoint.get()) {
        follower->SetContent(door, theCam.get(), mainCam.get());
        follower->SetActive(true);
    }
    scanAction(eScane::preScan);
}

void MainViewPresenter::onOpenARDoor(CameraRef cam) {
    VOR_HOOK(&MainViewPresenter::onOpenARDoor, this, cam);
    m_isOpeningDoor = false;
    LuaFighterCreator::Instance().SetSwitchEnjoyCamera(false);
    Switch(goARTips.get(), true);
    if (engine::GameObject* open = btnOpenAR.get()) {
        open->transform()->SetLocalScale(engine::Vector3::one());
    }
    if (UIFollowedPanel* follower = openPoint.get()) {
        // The open button stops following the door once the door is open; onEmptyARUI starts it
        // again with fresh content.
        follower->SetActive(false);
    }
    // From here on the ship displays use the camera that came with the event instead of the one
    // they had before the door opened.
    ChangeCamera(cam.get());
}

void MainViewPresenter::onEnterDoor(bool isEnter) {
    VOR_HOOK(&MainViewPresenter::onEnterDoor, this, isEnter);
    if (Logic::Fight::MaskPlane* marker = doorPoint.get()) {
        marker->SetActive(isEnter);
    }
}

void MainViewPresenter::onEmptyARPVPUI(bool state, CameraRef theCam, CameraRef mainCam, bool isMaster) {
    VOR_HOOK(&MainViewPresenter::onEmptyARPVPUI, this, state, theCam, mainCam, isMaster);
    (void)theCam;
    emptyUI();
    ChangeCamera(mainCam.get());
    Switch(goARScanPVP.get(), !state);
    Switch(btnExitARPVP.get(), !state);
    if (state) {
        Switch(btnShowARPVP.get(), false);
        Switch(goScanBeginPVP.get(), false);
        Switch(goScanSucessPVP.get(), true);
        Switch(goARWaitPVP.get(), false);
        return;
    }
    SwitchParentOn(goARScanPVP.get());
    // Exactly one of the two hints shows. With isMaster true, goScanBeginPVP is on and goARWaitPVP
    // off; for the guest it is the other way round.
    Switch(goScanBeginPVP.get(), isMaster);
    Switch(goScanSucessPVP.get(), false);
    Switch(goARWaitPVP.get(), !isMaster);
    ShowLine("AR", isMaster ? "scan host" : "scan guest");
}

void MainViewPresenter::onARPVPScanFinish() {
    VOR_HOOK(&MainViewPresenter::onARPVPScanFinish, this);
    Switch(btnShowARPVP.get(), true);
    Switch(goScanSucessPVP.get(), true);
    Switch(goScanBeginPVP.get(), false);
    ShowLine("AR", "scan finished");
}

void MainViewPresenter::S2CNoitceQuitAR(std::int64_t playerId) {
    VOR_HOOK(&MainViewPresenter::S2CNoitceQuitAR, this, playerId);
    // The callback is optional and runs before the teardown, since onARPVPQuit plays ARPVPDispose
    // and the battle side should hear who left before that.
    if (const auto& quit = BattleHost::Instance().ARPVPQuitAR) {
        quit(playerId);
    }
    onARPVPQuit();
}

void MainViewPresenter::onARPVPQuit() {
    VOR_HOOK(&MainViewPresenter::onARPVPQuit, this);
    // Time scale is global to the battle, so it is put back to normal here; a slowed or paused
    // value would otherwise carry over past the AR battle.
    FightTime::timeScale = 1.0f;
    BattleHost::Play(BattleHost::Instance().ARPVPDispose);
    Network::HostServices& host = Network::NetworkHost::Host();
    // Each host service is a callback that may be unset, so each is tested on its own and a
    // missing one does not stop the rest. Pop comes last, after the battle is disposed of and the
    // loading state reset.
    if (host.RemoveBlockToScene) {
        host.RemoveBlockToScene();
    }
    if (host.ResetLoading) {
        host.ResetLoading();
    }
    if (host.Pop) {
        host.Pop("SCENE", true);
    }
}

} // namespace vor
