#include "battle/view/InstallBattleView.h"

#include "battle/view/FightCameraController.h"
#include "battle/view/FightCameraFollow.h"
#include "battle/view/FightCameraViewer.h"
#include "battle/view/FightEventSystem.h"
#include "battle/view/ShakeCamera.h"
#include "battle/view/ViewLuaBinding.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/lua/ClassBinders.h"

namespace vor {

namespace {

void RegisterCameras() {
    using Logic::Fight::FightCameraController;
    using Rig = FightCameraController;
    engine::ComponentRegistry::Register<Rig>("FightCameraController")
        .Field("useZoom", &Rig::useZoom)
        .Field("useRotation", &Rig::useRotation)
        .Field("useMove", &Rig::useMove)
        .Field("rotateAngle", &Rig::rotateAngle)
        .Field("zoom", &Rig::zoom)
        .Field("zoomRotaThreshold", &Rig::zoomRotaThreshold)
        .Field("rotaZoomThreshold", &Rig::rotaZoomThreshold)
        .Field("moveSpeed", &Rig::moveSpeed)
        .Field("zoomSpeed", &Rig::zoomSpeed)
        .Field("rotaSpeed", &Rig::rotaSpeed)
        .Field("zoomRange",
               [](Rig& rig, const engine::FieldValue& v) {
                   const auto* list = std::get_if<std::vector<double>>(&v);
                   if (list == nullptr || list->size() != 2) {
                       return false;
                   }
                   rig.zoomRange = engine::Vector2{static_cast<float>((*list)[0]), static_cast<float>((*list)[1])};
                   return true;
               })
        // The pitch curve as (time, value, inTangent, outTangent) quadruples.
        .Field("zoomPitchCurve", [](Rig& rig, const engine::FieldValue& v) {
            const auto* list = std::get_if<std::vector<double>>(&v);
            if (list == nullptr || list->size() % 4 != 0) {
                return false;
            }
            rig.zoomPitchCurve.keys.clear();
            for (std::size_t i = 0; i < list->size(); i += 4) {
                rig.zoomPitchCurve.keys.push_back({static_cast<float>((*list)[i]), static_cast<float>((*list)[i + 1]),
                                                   static_cast<float>((*list)[i + 2]),
                                                   static_cast<float>((*list)[i + 3])});
            }
            return true;
        });
    using Logic::Fight::FightEventSystem;
    engine::ComponentRegistry::Register<FightEventSystem>("FightEventSystem")
        .Field("canDragTrack", &FightEventSystem::canDragTrack);
    using Logic::Fight::FightCameraFollow;
    engine::ComponentRegistry::Register<FightCameraFollow>("FightCameraFollow")
        .Field("speed", &FightCameraFollow::speed);
    using Logic::Fight::FightCameraViewer;
    engine::ComponentRegistry::Register<FightCameraViewer>("FightCameraViewer")
        .Field("m_suspendInterval", &FightCameraViewer::m_suspendInterval)
        .Field("m_intervalTime", &FightCameraViewer::m_intervalTime);
    engine::ComponentRegistry::Register<ShakeCamera>("ShakeCamera");
}

} // namespace

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    RegisterCameras();
    lua::AddClassBinder(&BindBattleViewLua);
}

} // namespace vor
