#include "battle/view/InstallBattleView.h"

#include <memory>

#include "battle/view/AssistRendererManager.h"
#include "battle/view/FreeHint.h"
#include "battle/view/LineLengthController.h"
#include "battle/view/MaterialAlpha.h"
#include "battle/view/MaterialColor.h"
#include "battle/view/MaterialPropertySetter.h"
#include "battle/view/PathRenderer.h"
#include "battle/view/PathRendererManager.h"
#include "battle/view/PlayerTrailRenderer.h"
#include "battle/view/PointerHint.h"
#include "battle/view/SceneAnimators.h"
#include "battle/view/SectorHint.h"
#include "battle/view/ShaderAnimators.h"
#include "battle/view/ShaderPropertyCom.h"
#include "battle/view/ShipViewPieces.h"
#include "battle/view/TrailWidthScaler.h"
#include "battle/view/WeaponHint.h"
#include "platform/engine/ComponentRegistry.h"

namespace vor {

namespace {

void RegisterKinds() {
    using namespace Logic::Fight;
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
    engine::ComponentRegistry::Register<LineLengthController>("LineLengthController")
        .Field("length", &LineLengthController::length)
        .Field("widthScale", &LineLengthController::widthScale)
        .Field("animationScale", &LineLengthController::animationScale);
    engine::ComponentRegistry::Register<TrailWidthScaler>("TrailWidthScaler")
        .Field("StartWidth", &TrailWidthScaler::StartWidth)
        .Field("EndWidth", &TrailWidthScaler::EndWidth)
        .Field("_LastScale", &TrailWidthScaler::LastScale_)
        .Field("_LastStartWidth", &TrailWidthScaler::LastStartWidth_)
        .Field("_LastEndWidth", &TrailWidthScaler::LastEndWidth_);
    engine::ComponentRegistry::Register<PlayerTrailRenderer>("Logic.Fight.PlayerTrailRenderer")
        .Field("threshold", &PlayerTrailRenderer::threshold)
        .Field("lastPoint", &PlayerTrailRenderer::lastPoint);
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

} // namespace

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The battle root adds its display managers by these names.
    engine::ComponentRegistry::Register<PathRendererManager>("PathRendererManager");
    engine::ComponentRegistry::Register<AssistRendererManager>("AssistRendererManager");
    engine::ComponentRegistry::Register<PathRenderer>("PathRenderer")
        .Field("m_Width", &PathRenderer::m_Width)
        .Field("m_HeadWidth", &PathRenderer::m_HeadWidth)
        .Field("m_HeadLength", &PathRenderer::m_HeadLength)
        .Field("m_Color", &PathRenderer::m_Color);
    static Logic::Fight::ShipViewPieces views;
    ShipViewFactory::Register(&views);
    RegisterKinds();
}

} // namespace vor
