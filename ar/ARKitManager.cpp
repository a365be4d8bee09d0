/*
 * Runs the star gate phase of an AR battle, from wiring the rig to handing the screen back to the
 * normal UI camera. Initialize finds the cameras, gate parts and sounds and subscribes to the
 * blend's static world change event; onShowThrounghDoor then freezes battle time, OpenARDoor plays
 * the opening routine, and the first crossing starts time again. While the camera is on the battle
 * side, Update rescales the gate by distance. EndBattle stops the sounds and routines, and CloseAR
 * undoes the wiring. Handlers ask IsARPVE first, so a battle without AR passes through them
 * untouched.
 */
#include "ar/ARKitManager.h"

#include <algorithm>

#include "ar/ARAssets.h"
#include "ar/RVARCameraBlend.h"
#include "ar/RVARkitManager.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/view/SceneAnimators.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/TransformExtensions.h"
#include "net/NetworkHost.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ToolkitTweens.h"

namespace vor::AR {

// Null while there is no game manager or it has no fight data, so callers test it or rely on
// IsARPVE having done so.
FightData* ARKitManager::Data() const {
    VOR_HOOK(&ARKitManager::Data, this);
    const GameManager* gm = GM();
    return gm != nullptr ? gm->theFightData() : nullptr;
}

bool ARKitManager::IsARPVE() const {
    VOR_HOOK(&ARKitManager::IsARPVE, this);
    const FightData* data = Data();
    return !m_unsupported && data != nullptr && data->isARPVEMode;
}

void ARKitManager::Initialize() {
    VOR_HOOK(&ARKitManager::Initialize, this);
    m_isOpen = false;
    m_isGameOver = false;
    m_isReal = true;
    SetIsInitialized(true);
    const FightData* data = Data();
    if (data == nullptr || !data->isARPVEMode) {
        return;
    }
    // Without AR the gate is never crossed and the battle would wait for ever: it plays as a
    // battle without AR instead.
    if (RVARkitManager::IsSuportAR1() <= -1) {
        // From here on IsARPVE answers false, which turns the show, open, cross and update
        // handlers into no-ops. A support answer of 0 or more goes on to the rig.
        m_unsupported = true;
        VOR_ERROR("AR not supported");
        return;
    }
    // A rig that is still there from an earlier Initialize is used again; CloseAR does not drop
    // this reference.
    if (!arkit) {
        arkit = InstantiateRig(vor_hook_name_.view());
    }
    engine::GameObject* rig = arkit.get();
    if (rig == nullptr) {
        m_unsupported = true; // nothing to show the gate with
        return;
    }
    if (!m_arManager) {
        m_arManager = rig->GetComponent<RVARkitManager>();
    }
    RVARkitManager* session = m_arManager.get();
    if (session != nullptr) {
        session->ResetAR();
    }
    // The blend reference stands for the whole wiring below. CloseAR clears it, so the next
    // Initialize looks everything up again, while a repeated call without a close skips the block
    // and does not subscribe twice.
    if (!m_camBlend) {
        engine::GameObject* door = ThroughDoor(vor_hook_name_.view());
        m_goDoor = door != nullptr ? door->transform() : nullptr;
        const float scale = data->arScale;
        if (session != nullptr) {
            session->SetScale(scale);
        }
        engine::Transform* root = rig->transform();
        m_camAR = Common::TransformExtensions::FindChild<engine::Camera>(root, "CameraParent/ARCamera");
        if (engine::Camera* cam = m_camAR.get()) {
            cam->cullingMask = engine::LayerMask::GetMask({"ardoor"});
        }
        if (engine::Transform* t = root->Find("CameraParent/ARCamera/TrhoughDoor/Camera")) {
            m_camBlend = t->GetComponent<RVARCameraBlend>();
        }
        engine::Transform* gate = m_goDoor.get();
        if (RVARCameraBlend* blend = m_camBlend.get()) {
            blend->SetMask(gate != nullptr ? gate->gameObject() : nullptr);
            engine::Transform* plane = gate != nullptr ? gate->Find("xingmen_1") : nullptr;
            blend->SetMaskPlane(plane != nullptr ? plane->gameObject() : nullptr);
            // The event is static and outlives this manager, so m_subscribed records that a
            // matching Remove is owed.
            RVARCameraBlend::WorldChangeEvent.Add({this, &ARKitManager::onEnterThrounghDoor});
            m_subscribed = true;
        }
        m_camARUI = Common::TransformExtensions::FindChild<engine::Camera>(root, "CameraParent/ARUICamera");
        if (gate != nullptr) {
            if (engine::Transform* ring = gate->Find("AR_xingmeng02")) {
                m_rotaDoor = ring->GetComponent<ui::TweenRotation>();
                m_planDoor = ring->GetComponent<PlanRotate>();
            }
            engine::Transform* effect = gate->Find("AR_xingmeng_effect");
            m_effect = effect != nullptr ? effect->gameObject() : nullptr;
            engine::Transform* flag = gate->Find("AR_xingmeng_jiantou");
            m_flag = flag != nullptr ? flag->gameObject() : nullptr;
        }
        root->SetLocalPosition(root->localPosition() + engine::Vector3{0.0f, data->arHeight, data->arOffest});
        if (gate != nullptr) {
            // Uses the root position just shifted by arHeight and arOffest, so the gate shares
            // that shift. With scale 2 and arDistance 3 it stands 6 units further along z than the
            // rig's root.
            gate->SetLocalPosition(root->localPosition() + engine::Vector3{0.0f, 0.0f, scale * data->arDistance});
            gate->SetLocalScale(engine::Vector3::one() * data->arDoor);
            // Emptied first so that wiring again does not list the same sources twice.
            m_audio.clear();
            for (engine::AudioSource* source : gate->gameObject()->GetComponents<engine::AudioSource>()) {
                m_audio.emplace_back(source);
            }
        }
    }
    if (!m_camUI) {
        m_camUI = BattleHost::Camera(CameraType::CT_UiCamera);
    }
}

// Hiding only swaps the UI camera and the gate back, which is what CloseAR needs; the rest of the
// set-up runs for showing alone.
void ARKitManager::onShowThrounghDoor(bool show) {
    VOR_HOOK(&ARKitManager::onShowThrounghDoor, this, show);
    if (!IsARPVE()) {
        return;
    }
    hud::SwitchOf(m_camUI.get(), !show);
    hud::SwitchOf(m_goDoor.get(), show);
    if (!show) {
        return;
    }
    hud::Switch(arkit.get(), true);
    // Holds the battle until onEnterThrounghDoor sets the scale back to 1 on the first step
    // through the gate.
    FightTime::timeScale = 0.0f;
    if (GameManager* gm = GM()) {
        hud::SwitchOf(gm->GetCameraController(), false);
        gm->DeActiveOpenCamera(0.0f);
    }
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_AR_EMPTY, false, m_camARUI.get(), m_camAR.get());
    PlaySound(kWelcome, 1.0f);
}

void ARKitManager::OpenARDoor() {
    VOR_HOOK(&ARKitManager::OpenARDoor, this);
    if (!IsARPVE()) {
        return;
    }
    // Each press runs its own routine: a second one plays the sounds that are not still
    // playing and raises the tip again.
    m_isOpen = true;
    m_doorRoutines.push_back(HostCoroutineManager::StartCoroutine(this, ActionDoor()));
}

// The waits add up to 4 seconds (1 + 2.5 + 0.5) before the session's through-door view opens and
// the UI is told. References are fetched again after each wait because the objects may have gone
// in the meantime.
Routine ARKitManager::ActionDoor() {
    PlaySound(kScaned);
    co_yield WaitForSeconds(1.0f);
    if (ui::TweenRotation* ring = m_rotaDoor.get()) {
        ring->SetEnabled(true);
        // Rewinds before playing, so another press turns the ring from its start rather than from
        // where it stopped.
        ring->ResetToBeginning();
        ring->PlayForward();
    }
    PlaySound(kTurn);
    co_yield WaitForSeconds(2.5f);
    hud::Switch(m_effect.get(), true);
    PlaySound(kOpenDoor);
    StopSound(kTurn);
    co_yield WaitForSeconds(0.5f);
    if (RVARkitManager* session = m_arManager.get()) {
        session->IsOpenTrhoughDoor(true);
    }
    hud::Switch(m_flag.get(), true);
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_AR_OPENDOOR, m_camAR.get());
}

void ARKitManager::onEnterThrounghDoor(bool side) {
    VOR_HOOK(&ARKitManager::onEnterThrounghDoor, this, side);
    // After EndBattle a crossing is ignored; otherwise it would switch the UI camera that
    // EndBattle has just turned on.
    if (!IsARPVE() || m_isGameOver) {
        return;
    }
    if (!side) {
        FightTime::timeScale = 1.0f;
        hud::Switch(m_flag.get(), false);
        StopAllSound();
    }
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_AR_ENTER, side);
    hud::SwitchOf(m_camARUI.get(), side);
    hud::SwitchOf(m_camUI.get(), !side);
    // Lets Update scale the gate on the battle side and stops it in the room.
    m_isReal = side;
    if (side) {
        if (engine::Transform* gate = m_goDoor.get()) {
            // Update no longer runs its scaling in the room, so the full size is restored here.
            // Data() is used without a test because IsARPVE has already required it to be present.
            const FightData* data = Data();
            gate->SetLocalScale(engine::Vector3::one() * data->arDoor);
        }
    }
}

void ARKitManager::Update() {
    VOR_HOOK(&ARKitManager::Update, this);
    if (m_isReal || !m_arManager || !IsARPVE()) {
        return;
    }
    engine::Transform* gate = m_goDoor.get();
    const engine::Camera* cam = m_camAR.get();
    if (gate == nullptr || cam == nullptr) {
        return;
    }
    const FightData* data = Data();
    const float d = engine::Vector3::Distance(gate->position(), cam->transform()->position());
    // Equals arDoor minus d / arLerpDoor. With arDoor 2 and arLerpDoor 5, a distance of 5 gives (1
    // - 5/10) * 2 = 1, and a distance of 10 gives 0, which the floor below raises to arLimitDoor.
    float s = (1.0f - d / (data->arLerpDoor * data->arDoor)) * data->arDoor;
    s = std::min(s, data->arDoor);
    // Applied after the upper bound, so arLimitDoor wins if it is larger than arDoor.
    if (s < data->arLimitDoor) {
        s = data->arLimitDoor;
    }
    gate->SetLocalScale(engine::Vector3::one() * s);
}

// Searches from the back, so when several sources carry the same clip name the last one on the
// gate is used. Null when none matches or the sources are gone.
engine::AudioSource* ARKitManager::LastSource(std::string_view name) const {
    VOR_HOOK(&ARKitManager::LastSource, this, name);
    for (auto it = m_audio.rbegin(); it != m_audio.rend(); ++it) {
        if (engine::AudioSource* source = it->get(); source != nullptr && source->clipName() == name) {
            return source;
        }
    }
    return nullptr;
}

// A sound that is already playing is left alone rather than restarted, and an unknown name is
// silently skipped.
void ARKitManager::PlaySound(std::string_view name, float delay) {
    VOR_HOOK(&ARKitManager::PlaySound, this, name, delay);
    engine::AudioSource* source = LastSource(name);
    if (source == nullptr || source->isPlaying()) {
        return;
    }
    if (delay > 0.0f) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void ARKitManager::StopSound(std::string_view name) {
    VOR_HOOK(&ARKitManager::StopSound, this, name);
    if (engine::AudioSource* source = LastSource(name); source != nullptr && source->isPlaying()) {
        source->Stop();
    }
}

void ARKitManager::StopAllSound() {
    VOR_HOOK(&ARKitManager::StopAllSound, this);
    for (const auto& ref : m_audio) {
        if (engine::AudioSource* source = ref.get(); source != nullptr && source->isPlaying()) {
            source->Stop();
        }
    }
}

void ARKitManager::EndBattle() {
    VOR_HOOK(&ARKitManager::EndBattle, this);
    // Set before anything is stopped, and it stays set until CloseAR or Initialize clears it.
    m_isGameOver = true;
    hud::SwitchOf(m_camUI.get(), true);
    StopAllSound();
    // A routine paused in one of its waits would otherwise resume after the battle, play sounds
    // and open the through-door view.
    for (int routine : m_doorRoutines) {
        HostCoroutineManager::StopCoroutine(this, routine); // a finished one is already gone
    }
    m_doorRoutines.clear();
}

void ARKitManager::Dispose() {
    VOR_HOOK(&ARKitManager::Dispose, this);
    // CloseAR may return early for a battle without AR, but the live menu callback below still
    // runs if one is set.
    CloseAR();
    if (const auto& live = Network::NetworkHost::Host().OpenLiveMenu) {
        live();
    }
}

// Can be called repeatedly: the flag makes the second call, such as OnDestroy after CloseAR, do
// nothing.
void ARKitManager::Unsubscribe() {
    VOR_HOOK(&ARKitManager::Unsubscribe, this);
    if (m_subscribed) {
        RVARCameraBlend::WorldChangeEvent.Remove({this, &ARKitManager::onEnterThrounghDoor});
        m_subscribed = false;
    }
}

void ARKitManager::CloseAR() {
    VOR_HOOK(&ARKitManager::CloseAR, this);
    m_isOpen = false;
    m_isGameOver = false;
    m_isReal = true;
    if (!IsARPVE()) {
        return;
    }
    // Must come before the references are cleared below, since it needs m_camUI to turn the normal
    // UI camera back on.
    onShowThrounghDoor(false);
    if (RVARkitManager* session = m_arManager.get()) {
        session->ResetScale();
        session->IsOpenTrhoughDoor(false);
    }
    Unsubscribe(); // also when the blend went first: a listener left behind would run twice
    if (ui::TweenRotation* ring = m_rotaDoor.get()) {
        ring->ResetToBeginning();
        ring->SetEnabled(false);
    }
    if (PlanRotate* spinner = m_planDoor.get()) {
        spinner->SetEnabled(false);
    }
    hud::Switch(m_effect.get(), false);
    hud::Switch(m_flag.get(), false);
    // The rig, the gate and the two AR cameras keep their references; what is cleared here is
    // looked up again by the next Initialize.
    m_arManager = nullptr;
    m_camUI = nullptr;
    m_camBlend = nullptr;
    m_rotaDoor = nullptr;
    m_planDoor = nullptr;
    m_effect = nullptr;
    m_flag = nullptr;
}

void ARKitManager::OnDestroy() {
    VOR_HOOK(&ARKitManager::OnDestroy, this);
    // The notice is static: it must not call a destroyed manager.
    Unsubscribe();
}

} // namespace vor::AR
