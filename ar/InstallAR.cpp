/*
 * Connects AR to the rest of the program: the battle gets a factory for its AR manager, the engine
 * learns the AR component kinds by name, and Lua gets two class binders. The work falls into two
 * parts. The seams are filled on every call, ahead of a static guard, while the registrations, the
 * reset hook and the binders lie behind it and run once per process. The reset hook works on the
 * static events of the component classes registered here and of their helpers.
 */
#include "ar/InstallAR.h"

#include "ar/ARAssets.h"
#include "ar/ARKitManager.h"
#include "ar/ARLuaBinding.h"
#include "ar/ARPVPManager.h"
#include "ar/RVARCameraBlend.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitAnchorManager.h"
#include "ar/RVARKitCameraManager.h"
#include "ar/RVARKitGeneratePlane.h"
#include "ar/RVARKitHitTest.h"
#include "ar/RVARKitMeshPlane.h"
#include "ar/RVARKitPlaneMeshRender.h"
#include "ar/RVARkitManager.h"
#include "ar/RVCameraGyroController.h"
#include "ar/RVFocusSquare.h"
#include "ar/RVGenerateImageAnchor.h"
#include "ar/RVGesture.h"
#include "ar/RVPointCloudParticleExample.h"
#include "battle/rules/BattleHost.h"
#include "platform/ar/ARSession.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/Engine.h"
#include "platform/lua/ClassBinders.h"
#include "platform/ui/ToolkitTweens.h"

namespace vor {

namespace {

// The battle's AR seam; filled again after a test puts the seam back to neutral.
void FillBattleSeam() {
    // The lambda captures nothing and takes the GameManager as its argument, so it stays valid
    // however long the battle host keeps it. Filling the seam a second time just assigns an equal
    // function over the old one.
    BattleHost& battle = BattleHost::Instance();
    battle.CreateARKitManager = [](GameManager* gm) -> vor::ARKitManager* {
        return BattleManager::Create<AR::ARKitManager>(gm);
    };
}

} // namespace

void InstallAR() {
    FillBattleSeam();
    // The seams again on every call: a test may have put them back to neutral.
    ARPVPManager::InstallSeams();
    // The guard sits below the seams and above the registrations. Moved to the top it would leave
    // a neutral seam empty on a second call; removed, each call would add another reset hook and
    // another pair of Lua binders.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    using engine::ComponentRegistry;
    // The gate's ring turns by the toolkit's tween, off until the door opens.
    ComponentRegistry::Extend<ui::TweenRotation>("TweenRotation")
        .Field("from", &ui::TweenRotation::from)
        .Field("to", &ui::TweenRotation::to)
        .Field("duration", &ui::TweenRotation::duration)
        .Field("enabled", std::function<bool(ui::TweenRotation&, const engine::FieldValue&)>(
                              [](ui::TweenRotation& t, const engine::FieldValue& v) {
                                  // get_if gives null when the value holds another type, such as a
                                  // number. The tween is then left as it was and false goes back
                                  // to the registry. A bool goes through SetEnabled, which is why
                                  // this field needs a function where the three above bind a
                                  // member directly.
                                  const bool* on = std::get_if<bool>(&v);
                                  if (on != nullptr) {
                                      t.SetEnabled(*on);
                                  }
                                  return on != nullptr;
                              }));
    // The strings from here on are lookup keys, so renaming a C++ class or member must not change
    // them. A kind with no Field call can be created by name but offers no named values through
    // this registration.
    ComponentRegistry::Register<RVARkitManager>("RVARkitManager");
    ComponentRegistry::Register<RVARKitCameraManager>("RVARKitCameraManager")
        .Field("limitPos", &RVARKitCameraManager::limitPos)
        .Field("getPointCloud", &RVARKitCameraManager::getPointCloud)
        .Field("enableLightEstimation", &RVARKitCameraManager::enableLightEstimation)
        .Field("enableAutoFocus", &RVARKitCameraManager::enableAutoFocus)
        .Field("maximumNumberOfTrackedImages", &RVARKitCameraManager::maximumNumberOfTrackedImages)
        .Field("detectionImages", &RVARKitCameraManager::detectionImages);
    // Just the two plain values are bound by name. The cameras, the mask and the mask plane are
    // object references and must be set on the component by code.
    ComponentRegistry::Register<RVARCameraBlend>("RVARCameraBlend")
        .Field("m_MaskLayer", &RVARCameraBlend::m_MaskLayer)
        .Field("m_Offset", &RVARCameraBlend::m_Offset);
    ComponentRegistry::Register<RVARKitGeneratePlane>("RVARKitGeneratePlane");
    ComponentRegistry::Register<RVARKitMeshPlane>("RVARKitMeshPlane");
    ComponentRegistry::Register<RVARKitPlaneMeshRender>("RVARKitPlaneMeshRender");
    ComponentRegistry::Register<RVARKitHitTest>("RVARKitHitTest");
    ComponentRegistry::Register<RVFocusSquare>("RVFocusSquare")
        .Field("findingSquareDist", &RVFocusSquare::findingSquareDist)
        .Field("ScaleNum", &RVFocusSquare::ScaleNum)
        .Field("maxRayDistance", &RVFocusSquare::maxRayDistance);
    ComponentRegistry::Register<RVGesture>("RVGesture");
    ComponentRegistry::Register<RVGesture2>("RVGesture2").Field("speed", &RVGesture2::speed);
    ComponentRegistry::Register<RVCameraGyroController>("RVCameraGyroController")
        .Field("cameraVertRotateRateScale", &RVCameraGyroController::cameraVertRotateRateScale)
        .Field("cameraHoriRotateRateScale", &RVCameraGyroController::cameraHoriRotateRateScale)
        .Field("cameraRestoreRate", &RVCameraGyroController::cameraRestoreRate)
        .Field("modelVertRotateRateScale", &RVCameraGyroController::modelVertRotateRateScale)
        .Field("modelHoriRotateRateScale", &RVCameraGyroController::modelHoriRotateRateScale)
        .Field("modelRestoreRate", &RVCameraGyroController::modelRestoreRate);
    ComponentRegistry::Register<RVGenerateImageAnchor>("RVGenerateImageAnchor");
    ComponentRegistry::Register<RVPointCloudParticleExample>("RVPointCloudParticleExample")
        .Field("maxPointsToShow", &RVPointCloudParticleExample::maxPointsToShow)
        .Field("particleSize", &RVPointCloudParticleExample::particleSize);
    ComponentRegistry::Register<ar::CameraBackground>("CameraBackground");
    ComponentRegistry::Register<ar::BoundingBoxPicker>("BoundingBoxPicker");

    // A reset destroys the components without their OnDestroy: the static events must not keep them.
    engine::Engine::AddResetHook([] {
        // The hook captures nothing and touches static state alone, so it can run when no
        // component is left. A new static event on an AR component needs its own Clear in this
        // list, or its handlers would outlive the objects they point to.
        RVARkitManager::GetARMappingStatusAction.Clear();
        RVARkitManager::GetARWorldMapAction.Clear();
        RVARkitManager::SaveLocalworldMapAction.Clear();
        RVARkitManager::PhotographerCallback.Clear();
        RVARkitManager::GetObjectName.Clear();
        RVARkitManager::GetObjectScanAction.Clear();
        // This is a plain flag, not an event, so it is set back by hand; otherwise the next run
        // would start with the state of the last one.
        RVARkitManager::ARkitState = false;
        RVFocusSquare::FocusSquareIntiEvent.Clear();
        RVARKitHitTest::hitTestCallback.Clear();
        RVARKitAnchorManager::AddPlaneAction.Clear();
        RVARCameraBlend::WorldChangeEvent.Clear();
        RVARGlobalData::init();
    });
    lua::AddClassBinder(&BindARLua);
    lua::AddClassBinder(&BindARShipLua);
}

} // namespace vor
