/*
 * Registers the map and showcase components under text names, together with the fields that data
 * may fill, then connects the module to the billboard helper and the Lua binders. InstallMaps is
 * the entry point: it runs the four Register functions on the first call and ignores later ones. A
 * Field call pairs a text key with a member pointer or with a function that returns whether it
 * accepted the value. The game's own classes go through Register, platform types through Extend.
 */
#include "maps/InstallMaps.h"

#include <functional>
#include <string>

#include "core/util/HelpTools.h"
#include "maps/BigMapLookAt.h"
#include "maps/CamearMove.h"
#include "maps/CameraController.h"
#include "maps/GalaxyBigMapController.h"
#include "maps/GalaxyBigMapPlane.h"
#include "maps/GalaxyBigMapRotaion.h"
#include "maps/GalaxyShipMove.h"
#include "maps/HomeDragCtrl.h"
#include "maps/HomeSpaceshipView.h"
#include "maps/J5BillBoard.h"
#include "maps/MapGalaxy.h"
#include "maps/MapLines.h"
#include "maps/MapsLuaBinding.h"
#include "maps/ShieldView.h"
#include "maps/ShowcaseEffects.h"
#include "maps/SpaceshipRewardView.h"
#include "maps/SpaceshipRotate.h"
#include "maps/SpaceshipViewManager.h"
#include "maps/UI3DModel.h"
#include "maps/UI3DModelRotation.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/LODGroup.h"
#include "platform/lua/ClassBinders.h"
#include "platform/spacefx/SpaceEffects.h"
#include "platform/ui/ToolkitTweens.h"

namespace vor {

namespace {
using engine::ComponentRegistry;
using engine::FieldValue;

// A two- or four-number list into a vector field.
template <class T, class V> auto VectorField(V T::*member) {
    // T and V are deduced from the member pointer, so one template serves fields of either size.
    // The returned function holds the pointer by value and may outlive this call. For a value of
    // another type or length it returns false and leaves the member as it was.
    return [member](T& c, const FieldValue& v) {
        const auto* list = std::get_if<std::vector<double>>(&v);
        // The expected length comes from the field's type: two floats give 8 / 4 = 2 numbers, four
        // give 16 / 4 = 4. This holds only for types made of plain floats without padding.
        constexpr std::size_t n = sizeof(V) / sizeof(float);
        if (list == nullptr || list->size() != n) {
            return false;
        }
        // Treats the vector as an array of floats, so list order is member order: {3, 8} puts 3 in
        // the first component and 8 in the second.
        float* out = reinterpret_cast<float*>(&(c.*member));
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = static_cast<float>((*list)[i]);
        }
        return true;
    };
}

void RegisterCameras() {
    ComponentRegistry::Register<CameraController>("CameraController")
        .Field("MoveScale", &CameraController::MoveScale)
        .Field("ZoomScale", &CameraController::ZoomScale)
        .Field("MinDistance", &CameraController::MinDistance)
        .Field("MaxDistance", &CameraController::MaxDistance)
        .Field("MinPitch", &CameraController::MinPitch)
        .Field("MaxPitch", &CameraController::MaxPitch)
        .Field("IsZoom", &CameraController::IsZoom)
        .Field("FreezeRotation", &CameraController::FreezeRotation)
        .Field("FirstZoomDistance", &CameraController::FirstZoomDistance);
    // The text key repeats the odd spelling of the class. The compiler does not compare the two,
    // so renaming the class alone leaves the key, and the data that uses it, unchanged.
    ComponentRegistry::Register<CamearMove>("CamearMove")
        .Field("zoomSpeed", &CamearMove::zoomSpeed)
        .Field("maxMoveSpeed", &CamearMove::maxMoveSpeed)
        .Field("minMoveSpeed", &CamearMove::minMoveSpeed)
        .Field("minCountTimer", &CamearMove::minCountTimer)
        .Field("maxCountTimer", &CamearMove::maxCountTimer)
        .Field("zoomRange", VectorField(&CamearMove::zoomRange))
        .Field("minFocusRange", VectorField(&CamearMove::minFocusRange))
        .Field("maxFocusRange", VectorField(&CamearMove::maxFocusRange));
    ComponentRegistry::Register<GalaxyBigMapController>("GalaxyBigMapController");
}

void RegisterMapObjects() {
    ComponentRegistry::Register<GalaxyBigMapPlane>("GalaxyBigMapPlane");
    ComponentRegistry::Register<GalaxyBigMapRotaion>("GalaxyBigMapRotaion")
        .Field("rotationSpeed", &GalaxyBigMapRotaion::rotationSpeed)
        .Field("rotationSeed", &GalaxyBigMapRotaion::rotationSeed);
    // The key has a dot where C++ has the namespace separator, so a search for the C++ name does
    // not find it.
    ComponentRegistry::Register<Map::Galaxy>("Map.Galaxy");
    // strCameraName can also be written later, by the setter that InstallMaps installs.
    ComponentRegistry::Register<J5BillBoard>("J5BillBoard")
        .Field("reverseFace", &J5BillBoard::reverseFace)
        .Field("IsLookAt", &J5BillBoard::IsLookAt)
        .Field("strCameraName", &J5BillBoard::strCameraName);
    ComponentRegistry::Register<BigMapLookAt>("BigMapLookAt");
    ComponentRegistry::Register<GalaxyLineRender>("GalaxyLineRender")
        .Field("width", &GalaxyLineRender::width)
        .Field("mineWidth", &GalaxyLineRender::mineWidth);
    ComponentRegistry::Register<MapLine>("MapLine").Field("y", &MapLine::y);
    ComponentRegistry::Register<TrollDrawLine>("TrollDrawLine")
        .Field("pointCount", &TrollDrawLine::pointCount)
        .Field("radius", &TrollDrawLine::radius);
    // No fields are offered here: the route arrives through AddPos, and Awake finds the two ship
    // models by name.
    ComponentRegistry::Register<GalaxyShipMove>("GalaxyShipMove");
    ComponentRegistry::Extend<engine::LODGroup>("LODGroup");
    // This key and SpaceSpinner below carry a prefix that the C++ class names lack.
    ComponentRegistry::Extend<spacefx::Ring>("SpaceRing")
        .Field("innerRadius", &spacefx::Ring::innerRadius)
        .Field("outerRadius", &spacefx::Ring::outerRadius);
    ComponentRegistry::Extend<spacefx::Spinner>("SpaceSpinner")
        .Field("DegreesPerSecond", &spacefx::Spinner::DegreesPerSecond);
}
// The camera-path package and the toolkit's rotation tween, as the reward scene's template
// sets them up.
void RegisterShowcaseParts() {
    ComponentRegistry::Extend<engine::CameraPath>("CameraPath")
        .Field("pathLength", &engine::CameraPath::pathLength)
        .Field("nextPath", &engine::CameraPath::nextPath);
    ComponentRegistry::Extend<engine::CameraPathAnimator>("CameraPathAnimator")
        .Field("animationPath", &engine::CameraPathAnimator::animationPath)
        .Field("pathSpeed", &engine::CameraPathAnimator::pathSpeed);
    ComponentRegistry::Extend<ui::TweenRotation>("TweenRotation")
        .Field("from", &ui::TweenRotation::from)
        .Field("to", &ui::TweenRotation::to)
        .Field("duration", &ui::TweenRotation::duration)
        .Field("enabled", std::function<bool(ui::TweenRotation&, const FieldValue&)>(
                              [](ui::TweenRotation& t, const FieldValue& v) {
                                  // Only a real bool is accepted; a number such as 1 gives a null
                                  // pointer here, so the state is left alone and false is
                                  // returned.
                                  const bool* on = std::get_if<bool>(&v);
                                  if (on != nullptr) {
                                      t.SetEnabled(*on);
                                  }
                                  return on != nullptr;
                              }));
}

void RegisterShowcases() {
    // The stagings' scene links are object references within the showcase's template.
    ComponentRegistry::Register<SpaceshipViewManager>("SpaceshipViewManager")
        .Field("spaceshipView", &SpaceshipViewManager::spaceshipView)
        .Field("homeSpaceshipView", &SpaceshipViewManager::homeSpaceshipView);
    ComponentRegistry::Register<SpaceshipView>("SpaceshipView")
        .Field("autoRotateDelta", &SpaceshipView::autoRotateDelta)
        .Field("autoRotateSpeed", &SpaceshipView::autoRotateSpeed)
        .Field("defineCamera", &SpaceshipView::defineCamera)
        .Field("lights", &SpaceshipView::lights)
        .Field("modelTrans", &SpaceshipView::modelTrans)
        .Field("cpAnimator01", &SpaceshipView::cpAnimator01)
        .Field("cpAnimator02", &SpaceshipView::cpAnimator02)
        .Field("cpAnimator03", &SpaceshipView::cpAnimator03)
        .Field("cpAnimator04", &SpaceshipView::cpAnimator04)
        .Field("cpAnimator05", &SpaceshipView::cpAnimator05)
        .Field("cpAnimator06", &SpaceshipView::cpAnimator06);
    ComponentRegistry::Register<CameraRota>("CameraRota")
        .Field("startAngle", &CameraRota::startAngle)
        .Field("rollHeight", &CameraRota::rollHeight)
        .Field("radius", &CameraRota::radius)
        .Field("offsetX", &CameraRota::offsetX)
        .Field("offsetY", &CameraRota::offsetY)
        .Field("rollTarget", &CameraRota::rollTarget);
    ComponentRegistry::Register<SpaceshipRotate>("SpaceshipRotate").Field("target", &SpaceshipRotate::target);
    // yuantai is registered on the view alone; the view's Awake passes it to the rotator, which is
    // why HomeSpaceshipRotate lists no object links.
    ComponentRegistry::Register<HomeSpaceshipView>("HomeSpaceshipView")
        .Field("modelTrans", &HomeSpaceshipView::modelTrans)
        .Field("m_rotater", &HomeSpaceshipView::m_rotater)
        .Field("defineCamera", &HomeSpaceshipView::defineCamera)
        .Field("lights", &HomeSpaceshipView::lights)
        .Field("yuantai", &HomeSpaceshipView::yuantai);
    // Both members are inherited, so these pointers have the base class's type and Field must
    // accept them for the derived component. autoRotateDelta has to be in place before Awake to
    // count for the first idle wait, because Awake copies it.
    ComponentRegistry::Register<HomeSpaceshipRotate>("HomeSpaceshipRotate")
        .Field("autoRotateDelta", &HomeSpaceshipRotate::autoRotateDelta)
        .Field("autoRotateSpeed", &HomeSpaceshipRotate::autoRotateSpeed);
    // Awake seeks the camera path to the moverate it finds, so a value set before then is the
    // starting position.
    ComponentRegistry::Register<HomeDragCtrl>("HomeDragCtrl").Field("moverate", &HomeDragCtrl::moverate);
    // Only the paths are data; Start uses them to look up the cameras and the anchor below the
    // object named UI.
    ComponentRegistry::Register<HomeLabPosition>("HomeLabPosition")
        .Field("widgetCameraPath", &HomeLabPosition::widgetCameraPath)
        .Field("wroldCameraPath", &HomeLabPosition::wroldCameraPath)
        .Field("anchorPath", &HomeLabPosition::anchorPath);
    ComponentRegistry::Register<UI3DModel>("UI3DModel");
    ComponentRegistry::Register<UI3DModelSortOrder>("UI3DModelSortOrder")
        .Field("sortOrderOffset", &UI3DModelSortOrder::sortOrderOffset);
    ComponentRegistry::Register<UI3DModelRotation>("UI3DModelRotation")
        .Field("speed", &UI3DModelRotation::speed)
        .Field("smooth", &UI3DModelRotation::smooth);
    ComponentRegistry::Register<ShieldView>("ShieldView")
        .Field("shieldControlScriptName", &ShieldView::shieldControlScriptName)
        .Field("speed", &ShieldView::speed)
        .Field("smooth", &ShieldView::smooth);
    // The six cpAnimator keys match those of SpaceshipView, but each class registers its own
    // members, so a change to one list does not reach the other.
    ComponentRegistry::Register<SpaceshipRewardView>("SpaceshipRewardView")
        .Field("modelTrans", &SpaceshipRewardView::modelTrans)
        .Field("skyBox", &SpaceshipRewardView::skyBox)
        .Field("bottomAnimator", &SpaceshipRewardView::bottomAnimator)
        .Field("cpAnimator01", &SpaceshipRewardView::cpAnimator01)
        .Field("cpAnimator02", &SpaceshipRewardView::cpAnimator02)
        .Field("cpAnimator03", &SpaceshipRewardView::cpAnimator03)
        .Field("cpAnimator04", &SpaceshipRewardView::cpAnimator04)
        .Field("cpAnimator05", &SpaceshipRewardView::cpAnimator05)
        .Field("cpAnimator06", &SpaceshipRewardView::cpAnimator06);
    ComponentRegistry::Register<SpaceShipDrag>("SpaceShipDrag");
    ComponentRegistry::Register<SpecialSupplyView>("SpecialSupplyView");
    ComponentRegistry::Register<ShipHightlightEffect>("ShipHightlightEffect")
        .Field("ColorName", &ShipHightlightEffect::ColorName)
        .Field("AmountTopDown", &ShipHightlightEffect::AmountTopDown)
        .Field("AmountLeftRight", &ShipHightlightEffect::AmountLeftRight)
        .Field("AmountFrontBack", &ShipHightlightEffect::AmountFrontBack);
    ComponentRegistry::Register<SmoothSpinWithMouse>("SmoothSpinWithMouse")
        .Field("speed", &SmoothSpinWithMouse::speed)
        .Field("smooth", &SmoothSpinWithMouse::smooth);
}
} // namespace

void InstallMaps() {
    // Guards against a second run, which would repeat the registrations and add both Lua binders
    // again. The flag is set before the work starts, so a nested call returns at once too. It is a
    // plain bool, so calls are expected from one thread.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    RegisterCameras();
    RegisterMapObjects();
    RegisterShowcaseParts();
    RegisterShowcases();
    // go is dereferenced at once, so it must not be null. The result tells the caller whether the
    // object had a billboard to change.
    Common::HelpTools::SetBillBoardSetter([](engine::GameObject* go, std::string_view cameraName) {
        auto* board = go->GetComponent<J5BillBoard>();
        if (board != nullptr) {
            // Copied into a string that the board owns, since the text behind the view may be gone
            // after the call.
            board->strCameraName = std::string(cameraName);
        }
        return board != nullptr;
    });
    lua::AddClassBinder(&BindMapsLua);
    lua::AddClassBinder(&BindShowcaseLua);
}

} // namespace vor
