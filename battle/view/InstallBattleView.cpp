/*
 * Connects the battle view to the engine at start-up. InstallBattleView registers the path display
 * kinds, hands the ship view factory and dressing to the layers below, runs the three grouped
 * registration functions and finally adds the Lua binder. Each registration ties a name string to
 * a C++ component type, and each Field ties a key to a member or to a function that converts the
 * value. The strings are a contract with the data that uses them, so renaming a C++ member is
 * harmless while changing its string is not.
 */
#include "battle/view/InstallBattleView.h"

#include <memory>

#include "battle/view/AssistRendererManager.h"
#include "battle/view/ChangeSkybox.h"
#include "battle/view/FightCameraController.h"
#include "battle/view/FightCameraFollow.h"
#include "battle/view/FightCameraViewer.h"
#include "battle/view/FightEventSystem.h"
#include "battle/view/FreeHint.h"
#include "battle/view/GridMesh.h"
#include "battle/view/LMData.h"
#include "battle/view/LineLengthController.h"
#include "battle/view/MaterialAlpha.h"
#include "battle/view/MaterialColor.h"
#include "battle/view/MaterialPropertySetter.h"
#include "battle/view/OffsetSkyboxAstronomical.h"
#include "battle/view/ParticleSpeed.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "battle/view/PlayerTrailRenderer.h"
#include "battle/view/PointerHint.h"
#include "battle/view/SceneAnimators.h"
#include "battle/view/SectorHint.h"
#include "battle/view/ShaderAnimators.h"
#include "battle/view/ShaderPropertyCom.h"
#include "battle/view/ShakeCamera.h"
#include "battle/view/ShipDressing.h"
#include "battle/view/ShipViewPieces.h"
#include "battle/view/TrailWidthScaler.h"
#include "battle/view/ViewLuaBinding.h"
#include "battle/view/WeaponHint.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/lua/ClassBinders.h"

namespace vor {

namespace {

void RegisterCameras() {
    using Logic::Fight::FightCameraController;
    using Rig = FightCameraController;
    // The short alias Rig only keeps the field list readable; the kind is still found under the
    // full string. Plain members are bound by pointer, while zoomRange and zoomPitchCurve need
    // converters because they arrive as lists of numbers.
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
                   // get_if yields null when the value holds another type, so a wrong type and a
                   // wrong length are refused by the same test. Returning false leaves the range
                   // as it was.
                   const auto* list = std::get_if<std::vector<double>>(&v);
                   if (list == nullptr || list->size() != 2) {
                       return false;
                   }
                   // The casts are required because braces do not allow narrowing from double to
                   // float. A list of 5 and 20 becomes x = 5 and y = 20, in the order written,
                   // without sorting.
                   rig.zoomRange = engine::Vector2{static_cast<float>((*list)[0]), static_cast<float>((*list)[1])};
                   return true;
               })
        // The pitch curve as (time, value, inTangent, outTangent) quadruples.
        .Field("zoomPitchCurve", [](Rig& rig, const engine::FieldValue& v) {
            const auto* list = std::get_if<std::vector<double>>(&v);
            // The length is checked before the curve is touched, so a refused list leaves the
            // existing keys in place. Ten numbers are refused because 10 % 4 is 2. An empty list
            // passes and results in a curve with no keys.
            if (list == nullptr || list->size() % 4 != 0) {
                return false;
            }
            rig.zoomPitchCurve.keys.clear();
            // Eight numbers give two keys, one from elements 0 to 3 and one from 4 to 7. The check
            // above guarantees that i + 3 stays inside the list. Keys are added in list order and
            // are not sorted by time here.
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

void RegisterKinds() {
    using namespace Logic::Fight;
    // The hint kinds list no fields, so this registration offers only their names. HintFactory
    // attaches a hint by its C++ type and fills in its owner, direction and cached references
    // itself.
    engine::ComponentRegistry::Register<BaseHint>("BaseHint");
    engine::ComponentRegistry::Register<PointHint>("PointHint");
    engine::ComponentRegistry::Register<FreeHint>("FreeHint");
    engine::ComponentRegistry::Register<PointerHint>("PointerHint");
    engine::ComponentRegistry::Register<SectorHint>("SectorHint");
    engine::ComponentRegistry::Register<WeaponHint>("WeaponHint");
    engine::ComponentRegistry::Register<MaterialAlpha>("MaterialAlpha")
        .Field("Alpha", &MaterialAlpha::Alpha)
        .Field("IsScaling", &MaterialAlpha::IsScaling);
    engine::ComponentRegistry::Register<MaterialColor>("MaterialColor")
        .Field("ColorName", &MaterialColor::ColorName)
        .Field("Color", &MaterialColor::Color);
    engine::ComponentRegistry::Register<MaterialPropertySetter>("MaterialPropertySetter")
        .Field("is_use_each_update_type", &MaterialPropertySetter::is_use_each_update_type)
        .Field("uniform_update_type", &MaterialPropertySetter::uniform_update_type);
    // The two cache members are left out on purpose of the comparison in Update: they start at -1,
    // so the first frame with an ordinary, non-negative length and width scale counts as a change
    // and writes both.
    engine::ComponentRegistry::Register<LineLengthController>("LineLengthController")
        .Field("length", &LineLengthController::length)
        .Field("widthScale", &LineLengthController::widthScale)
        .Field("animationScale", &LineLengthController::animationScale);
    // The last three keys start with an underscore while the members end with one, because C++
    // reserves names that begin with an underscore and a capital letter. The string is the one the
    // data has to use.
    engine::ComponentRegistry::Register<TrailWidthScaler>("TrailWidthScaler")
        .Field("StartWidth", &TrailWidthScaler::StartWidth)
        .Field("EndWidth", &TrailWidthScaler::EndWidth)
        .Field("_LastScale", &TrailWidthScaler::LastScale_)
        .Field("_LastStartWidth", &TrailWidthScaler::LastStartWidth_)
        .Field("_LastEndWidth", &TrailWidthScaler::LastEndWidth_);
    // This key carries a dotted namespace prefix, as does the one for Explosion, while the other
    // kinds in this function use the bare class name. Lookup goes by the whole string, so the
    // prefix has to stay.
    engine::ComponentRegistry::Register<PlayerTrailRenderer>("Logic.Fight.PlayerTrailRenderer")
        .Field("threshold", &PlayerTrailRenderer::threshold)
        .Field("lastPoint", &PlayerTrailRenderer::lastPoint);
    // From here to Shader_Forge_SF_StarFlowRim the kinds are registered by name alone, with no
    // field that data could set through this table.
    engine::ComponentRegistry::Register<Custom_Environment_Planet_Illum_Rim_Glow_PointLight>(
        "Custom_Environment_Planet_Illum_Rim_Glow_PointLight");
    engine::ComponentRegistry::Register<Custom_Environment_Sun_Halo_Additive_Gem>(
        "Custom_Environment_Sun_Halo_Additive_Gem");
    engine::ComponentRegistry::Register<Custom_Environment_Sun_Illum_Glow>("Custom_Environment_Sun_Illum_Glow");
    engine::ComponentRegistry::Register<Custom_Particles_Additive_Z_Test_Always>(
        "Custom_Particles_Additive_Z_Test_Always");
    engine::ComponentRegistry::Register<Particles_Additive>("Particles_Additive");
    engine::ComponentRegistry::Register<Shader_Forge_SF_FlowPanner>("Shader_Forge_SF_FlowPanner");
    engine::ComponentRegistry::Register<Shader_Forge_SF_StarFlowRim>("Shader_Forge_SF_StarFlowRim");
    engine::ComponentRegistry::Register<Offset>("Offset")
        .Field("OffsetX", &Offset::OffsetX)
        .Field("OffsetY", &Offset::OffsetY);
    engine::ComponentRegistry::Register<OffsetAssign>("OffsetAssign")
        .Field("OffsetX", &OffsetAssign::OffsetX)
        .Field("OffsetY", &OffsetAssign::OffsetY)
        .Field("TextureName", &OffsetAssign::TextureName);
    engine::ComponentRegistry::Register<UVAnimation>("UVAnimation").Field("pauseTimer", &UVAnimation::pauseTimer);
    engine::ComponentRegistry::Register<PlanRotate>("PlanRotate").Field("Speed", &PlanRotate::Speed);
    engine::ComponentRegistry::Register<EffectRotate>("EffectRotate")
        .Field("SpeedX", &EffectRotate::SpeedX)
        .Field("SpeedY", &EffectRotate::SpeedY)
        .Field("SpeedZ", &EffectRotate::SpeedZ);
    engine::ComponentRegistry::Register<ShakeObject>("ShakeObject")
        .Field("shakeTime", &ShakeObject::shakeTime)
        .Field("shakeRate", &ShakeObject::shakeRate);
    engine::ComponentRegistry::Register<EffectSetting>("EffectSetting");
    engine::ComponentRegistry::Register<FFTEST>("FFTEST").Field("speed", &FFTEST::speed);
    engine::ComponentRegistry::Register<Logic::Fight::Explosion>("Logic.Fight.Explosion")
        .Field("time", &Logic::Fight::Explosion::time);
    engine::ComponentRegistry::Register<ShaderPropertyCom>("ShaderPropertyCom")
        .Field("startValue", &ShaderPropertyCom::startValue)
        .Field("endValue", &ShaderPropertyCom::endValue);
}

void RegisterSceneKinds() {
    engine::ComponentRegistry::Register<OffsetSkyboxAstronomical>("OffsetSkyboxAstronomical")
        .Field("OffsetX", &OffsetSkyboxAstronomical::OffsetX)
        .Field("OffsetY", &OffsetSkyboxAstronomical::OffsetY);
    engine::ComponentRegistry::Register<ParticleSpeed>("ParticleSpeed")
        .Field("particleSpeed", &ParticleSpeed::particleSpeed);
    engine::ComponentRegistry::Register<GridMesh>("GridMesh")
        .Field("HorizontalCount", &GridMesh::HorizontalCount)
        .Field("VerticalCount", &GridMesh::VerticalCount)
        .Field("LineWidth", &GridMesh::LineWidth)
        .Field("HorizontalLineSpacing", &GridMesh::HorizontalLineSpacing)
        .Field("VerticalLineSpacing", &GridMesh::VerticalLineSpacing)
        .Field("MaxLineCount", &GridMesh::MaxLineCount);
    engine::ComponentRegistry::Register<ChangeSkybox>("ChangeSkybox");
    engine::ComponentRegistry::Register<LMData>("LMData")
        .Field("index", &LMData::index)
        .Field("offset", [](LMData& self, const engine::FieldValue& v) {
            // Same pattern as the camera's zoomRange: anything but a list of exactly four numbers
            // is refused and the old offset stays. The numbers fill the vector in list order.
            // LMData::Start passes the result to the renderer, so it has to be set before the
            // object starts.
            const auto* list = std::get_if<std::vector<double>>(&v);
            if (list == nullptr || list->size() != 4) {
                return false;
            }
            const auto& l = *list;
            self.offset = {static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]),
                           static_cast<float>(l[3])};
            return true;
        });
}

} // namespace

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set before the work rather than after it, so a call that comes in while the steps below are
    // running also returns at once instead of registering everything twice.
    installed = true;
    // The battle root adds its display managers by these names.
    engine::ComponentRegistry::Register<PathRendererManager>("PathRendererManager");
    engine::ComponentRegistry::Register<AssistRendererManager>("AssistRendererManager");
    engine::ComponentRegistry::Register<PathRenderer>("PathRenderer")
        .Field("m_Width", &PathRenderer::m_Width)
        .Field("m_HeadWidth", &PathRenderer::m_HeadWidth)
        .Field("m_HeadLength", &PathRenderer::m_HeadLength)
        .Field("m_Color", &PathRenderer::m_Color);
    // Only the address is handed over, so the object must outlive this call. Static storage keeps
    // it valid until the program ends; an ordinary local would leave a dangling pointer. The same
    // holds for dressing below.
    static Logic::Fight::ShipViewPieces views;
    ShipViewFactory::Register(&views);
    static Logic::Fight::ShipDressing dressing;
    Aux::Set(&dressing);
    RegisterKinds();
    RegisterSceneKinds();
    RegisterCameras();
    // Passes the function itself without calling it, so the bindings are not made at this point
    // but when the binder is run.
    lua::AddClassBinder(&BindBattleViewLua);
}

} // namespace vor
