#pragma once
// The AR battle entrance's fixture: a battle scene root with the AR layer installed, the
// scripted session answering that the device has AR, the gate and rig templates of data/, and
// the three AR events journalled.

#include <string>

#include "ar/ARKitManager.h"
#include "ar/InstallAR.h"
#include "ar/RVARCameraBlend.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARkitManager.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/Aux.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/view/InstallBattleView.h"
#include "platform/engine/assets/Resources.h"
#include "tests/battle/core/SceneRootSupport.h"
#include "tests/support/ScriptedARSession.h"

namespace vor::test {

class EntranceTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattleView();
        InstallBattle(); // the layers below first, as the application installs them
        InstallAR();
        ResetStatics();
        Fresh();
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_UiCamera ? uiCamera : nullptr;
        };
        Network::NetworkHost::Host().OpenLiveMenu = [this] { journal.push_back("OpenLiveMenu"); };
        battle.isARPVEMode = true;
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_AR_EMPTY);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_AR_OPENDOOR);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_AR_ENTER);
    }
    void TearDown() override {
        SceneRootTest::TearDown();
        ResetStatics();
        engine::Resources::SetRoot("");
    }
    // The scripted session (with AR, frames every frame), the data root and the interface
    // camera, again after an engine reset.
    void Fresh() {
        session = &ScriptedARSession::Install();
        session->SetSupport(true, true);
        session->steady = ScriptedARSession::ScriptFrame{};
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        uiCamera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    }
    // A second battle in the same test.
    void Again() {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        ResetStatics();
        Fresh();
    }
    static void ResetStatics() {
        RVARGlobalData::IsOpenTrhoughDoor = false;
        RVARGlobalData::movecoefficient = 1.0f;
    }

    // The scene root of `battle`, stepped until the battle has begun (the gate shown when AR).
    AR::ARKitManager* Begin() {
        GameManager* gm = MakeRoot();
        FightTime::timeScale = 1.0f; // no connection in tests: the clock is started by hand
        LoadAndBegin();
        StepUntil([gm] { return gm->IsInState(GameState::Prepare) || gm->IsInState(GameState::Playing); }, 200);
        ar = gm->GetBattleManager<AR::ARKitManager>();
        EXPECT_NE(ar, nullptr) << "the AR layer's manager is in the battle's slot";
        return ar;
    }
    engine::AudioSource* Sound(std::string_view clip) const {
        engine::AudioSource* found = nullptr;
        for (const auto& ref : ar->m_audio) {
            if (ref && ref->clipName() == clip) {
                found = ref.get();
            }
        }
        return found;
    }
    engine::GameObject* Gate() const { return ar->m_goDoor ? ar->m_goDoor->gameObject() : nullptr; }
    // Puts the AR camera `d` in front of the gate (the session's pose, scaled into the battle).
    void CameraAtDistance(float d) {
        const engine::Vector3 gate = ar->m_goDoor->position();
        const engine::Vector3 rig = ar->arkit->transform()->position();
        session->SetPose((gate + engine::Vector3{0.0f, 0.0f, d} - rig) / RVARGlobalData::movecoefficient,
                         engine::Quaternion::identity());
        Step();
        Step();
    }

    // `seconds` of frames of an eighth of a second (exact in binary: waits end on their frame).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8.0f); ++i) {
            Step(0.125f);
        }
    }

    ScriptedARSession* session = nullptr;
    engine::Camera* uiCamera = nullptr;
    AR::ARKitManager* ar = nullptr;
};

} // namespace vor::test
