#pragma once
// A battle scene in AR between two players: the real scene root loading a description with the
// AR flags, the scripted session, the AR rig from data/, an interface camera, the layers the
// shared stage names, and recorders of the battle screen's events, warnings and the live menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/ARPVPManager.h"
#include "ar/InstallAR.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitCameraManager.h"
#include "ar/RVARkitManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/InstallBattle.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightMessage.h"
#include "net/NetworkHost.h"
#include "platform/ar/ARSession.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/log/Log.h"
#include "tests/battle/core/SceneRootSupport.h"
#include "tests/support/ScriptedARSession.h"

namespace vor::test {

class PVPStageTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle(); // the layers below first, as the application installs them
        InstallAR();
        session = &ScriptedARSession::Install();
        session->SetSupport(true, true);
        session->currentMap = ScriptedARSession::MakeMap("room");
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        uiCamera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        BattleHost::Instance().GetCamera = [this](CameraType type) {
            return type == CameraType::CT_UiCamera ? uiCamera : nullptr;
        };
        auto& host = Network::NetworkHost::Host();
        host.ShowWarning = [this](const std::string& text) { warnings.push_back(text); };
        host.OpenLiveMenu = [this] { ++liveMenus; };
        log::SetSink([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_SCANFINISH);
        empty = events::Delegate<bool, CameraRef, CameraRef, bool>::From(
            this, [this](bool loaded, CameraRef, CameraRef ar, bool master) {
                journal.push_back(std::string("Empty ") + (loaded ? "loaded" : "waiting") +
                                  (master ? " host" : " guest") + (ar != nullptr ? " camera" : " none"));
            });
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_EMPTY, empty);
    }
    void TearDown() override {
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_EMPTY, empty);
        ARPVPManager::Instance().Dispose();
        log::SetSink(nullptr);
        RVARGlobalData::IsOpenTrhoughDoor = false;
        RVARGlobalData::movecoefficient = 1.0f;
        SceneRootTest::TearDown();
    }

    // The scene root of an AR battle between two players, loaded up to the point where it hands
    // the end of loading to the shared stage.
    GameManager* StartStage(bool master) {
        battle.isARPVPMode = true;
        battle.arMaster = master;
        battle.arScale = 250.0f;
        battle.clientId = 1;
        MakeRoot();
        LoadAndBegin();
        Step(); // the rig starts
        return root;
    }
    // The scene root destroyed (it closes the stage), ready for the next battle.
    void EndStage() {
        engine::Object::Destroy(root->gameObject());
        Step();
        GameProxy::Instance().UnBinding();
        journal.clear();
    }
    ARPVPManager& Stage() { return ARPVPManager::Instance(); }
    // Session frames with this mapping status, played at the end of the next frames.
    void Mapping(ar::WorldMappingStatus status, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            session->Queue({.mappingStatus = status});
            Step();
        }
    }
    engine::Vector3 Origin() const { return ar::PositionOf(session->worldOrigin()); }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), std::string(line)));
    }
    bool Logged(std::string_view line) const {
        return std::find(logLines.begin(), logLines.end(), std::string(line)) != logLines.end();
    }
    engine::GameObject* Quad() const {
        engine::GameObject* rig = ARPVPManager::Instance().ARKit();
        engine::Transform* t = rig != nullptr ? rig->transform()->Find(ARPVPManager::kQuadPath) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    engine::Camera* ARCamera() const {
        engine::GameObject* rig = ARPVPManager::Instance().ARKit();
        engine::Transform* t = rig != nullptr ? rig->transform()->Find("CameraParent/ARCamera") : nullptr;
        return t != nullptr ? t->GetComponent<engine::Camera>() : nullptr;
    }
    float RigScale() const {
        RVARkitManager* ar = ARPVPManager::Instance().ARManager();
        return ar != nullptr && ar->CamManager ? ar->CamManager->transform()->localScale().x : 0.0f;
    }

    ScriptedARSession* session = nullptr;
    engine::Camera* uiCamera = nullptr;
    std::vector<std::string> warnings;
    std::vector<std::string> logLines;
    int liveMenus = 0;

private:
    events::Delegate<bool, CameraRef, CameraRef, bool> empty;
};

} // namespace vor::test
