// The ship showcase as the scripts see it: the manager and its two stagings, the reward show,
// the interface's 3D model stage and the shield module view.

#include "maps/HomeSpaceshipView.h"
#include "maps/MapsLuaBinding.h"
#include "maps/ShieldView.h"
#include "maps/SpaceshipRewardView.h"
#include "maps/SpaceshipView.h"
#include "maps/SpaceshipViewManager.h"
#include "maps/UI3DModelRotation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/CheckedArgs.h"

namespace vor {

namespace {

using engine::GameObject;
using engine::Transform;

// The operations every staging offers, under the same names on the manager and each staging.
template <class T> void ShipViewOperations(lua::CheckedClass<T>& c) {
    // These bind member pointers of T directly, so an operation added here must exist under the
    // same name on the manager and on both stagings, or the template won't compile for one of
    // them.
    c.Method("StartDragProjection", &T::StartDragProjection)
        .Method("ClearGameObject", &T::ClearGameObject)
        .Method("ShotPause", &T::ShotPause)
        .Method("GetModelPath", &T::GetModelPath)
        .Method("SetCameraCullingMask", &T::SetCameraCullingMask)
        .Method("DisableEffects", &T::DisableEffects)
        .Method("SetAutoRotateDelta", &T::SetAutoRotateDelta)
        .Method("StopAnimation", &T::StopAnimation)
        .Method("Run", &T::Run);
}

template <class T> void GetComponent(lua::CheckedClass<T>& c) {
    // A null object gives a null component instead of being dereferenced.
    c.Static("GetComponent", [](GameObject* go) { return go != nullptr ? go->GetComponent<T>() : nullptr; });
}

// How scripts reach the scene's one instance: from its object, or directly.
template <class T> void Statics(lua::CheckedClass<T>& c) {
    GetComponent(c);
    // The instance is looked up on each call, not stored at binding time, so scripts get whichever
    // one is current. ShieldView, for one, has none until its Awake has run.
    c.Static("Instance", [] { return T::Instance(); });
}

template <class T> lua::CheckedClass<T> Staging(lua::State& lua, std::string_view name) {
    lua::CheckedClass<T> c(lua, name);
    Statics(c);
    // The wrappers fix the argument list scripts must pass and return nothing. Both operations
    // stay out of ShipViewOperations because the manager takes other arguments: an extra isHome
    // for LoadSpaceship, and a name instead of a number for AdapteScene.
    c.Method("LoadSpaceship", [](T& self, GameObject* ship, std::string_view path) { self.LoadSpaceship(ship, path); })
        .Method("AdapteScene", [](T& self, int shipType) { self.AdapteScene(shipType); });
    ShipViewOperations(c);
    // Handed back so that the caller can add what only one staging has.
    return c;
}

} // namespace

void BindShowcaseLua(lua::State& lua) {
    auto home = Staging<HomeSpaceshipView>(lua, "HomeSpaceshipView");
    // Goes through the accessor pair, so a script's write runs SetIsRotate, while the orbit
    // staging below exposes a plain field.
    home.Property(
        "isRotate", [](const HomeSpaceshipView& self) { return self.isRotate(); },
        [](HomeSpaceshipView& self, bool value) { self.SetIsRotate(value); });
    auto orbit = Staging<SpaceshipView>(lua, "SpaceshipView");
    // percentage has a getter and no setter, so scripts can read it but not assign it.
    orbit
        .Property(
            "isRotate", [](const SpaceshipView& self) { return self.isRotate; },
            [](SpaceshipView& self, bool value) { self.isRotate = value; })
        .Property("percentage", [](const SpaceshipView& self) { return self.percentage; });

    using M = SpaceshipViewManager;
    lua::CheckedClass<M> m(lua, "SpaceshipViewManager");
    Statics(m);
    // The two view properties hand scripts the bare pointer held by the manager's reference, which
    // is null while no view is set. Assigning one replaces the reference and does nothing else
    // here; loading a ship is left to SwitchView and LoadSpaceship.
    m.Field("isHome", &M::isHome)
        .Property(
            "spaceshipView", [](const M& self) { return self.spaceshipView.get(); },
            [](M& self, SpaceshipView* view) { self.spaceshipView = view; })
        .Property(
            "homeSpaceshipView", [](const M& self) { return self.homeSpaceshipView.get(); },
            [](M& self, HomeSpaceshipView* view) { self.homeSpaceshipView = view; })
        .Property(
            "isRotate", [](const M& self) { return self.isRotate(); }, [](M& self, bool value) { self.SetIsRotate(value); })
        .Method("SwitchView", [](M& self, GameObject* ship, bool isHome,
                                 std::string_view path) { self.SwitchView(ship, isHome, path); })
        .Method("LoadSpaceship", [](M& self, GameObject* ship, bool isHome,
                                    std::string_view path) { self.LoadSpaceship(ship, isHome, path); })
        .Method("AdapteScene", [](M& self, std::string_view name) { self.AdapteScene(name); });
    ShipViewOperations(m);
    // Chained here so that one call registers the whole showcase. A caller that also ran
    // BindRewardLua itself would register those classes twice.
    BindRewardLua(lua);
}

void BindRewardLua(lua::State& lua) {
    using R = SpaceshipRewardView;
    lua::CheckedClass<R> reward(lua, "SpaceshipRewardView");
    Statics(reward);
    // The list is written out because the reward show binds just some of the shared staging
    // operations, leaving out StartDragProjection, ShotPause and Run among others.
    reward.Field("rot", &R::rot)
        .Method("LoadSpaceship",
                [](R& self, GameObject* ship, std::string_view path, lua::Function camStart, lua::Function effectEnd) {
                    // The two script callbacks arrive by value, so they are moved on to the view
                    // instead of being copied again.
                    self.LoadSpaceship(ship, path, std::move(camStart), std::move(effectEnd));
                })
        .Method("SetCameraPath", [](R& self, std::string_view name) { self.SetCameraPath(name); })
        .Method("SpaceShipIsPress", &R::SpaceShipIsPress)
        .Method("DragSpaceShip", &R::DragSpaceShip)
        .Method("ClearGameObject", &R::ClearGameObject)
        .Method("GetModelPath", &R::GetModelPath)
        .Method("SetCameraCullingMask", &R::SetCameraCullingMask)
        .Method("DisableEffects", &R::DisableEffects)
        .Method("OnLastFinish", &R::OnLastFinish)
        .Method("OnCameraCallBack", &R::OnCameraCallBack);

    using U = UI3DModelRotation;
    lua::CheckedClass<U> stage(lua, "UI3DModelRotation");
    // This class gets no Instance, unlike the others bound here, so scripts have to reach a stage
    // through its own object.
    GetComponent(stage);
    stage.Field("canRotate", &U::canRotate)
        .Property(
            "target", [](const U& self) { return self.target.get(); },
            [](U& self, Transform* target) { self.target = target; })
        .Method("LoadTarget", [](U& self, GameObject* go, std::string_view path) { self.LoadTarget(go, path); })
        .Method("DestroyTarget", &U::DestroyTarget)
        .Method("OnDragStart", &U::OnDragStart)
        .Method("OnDrag", &U::OnDrag)
        .Method("OnDragEnd", &U::OnDragEnd)
        .Method("SetRelativeTransform", &U::SetRelativeTransform)
        .Method("ResetData", &U::ResetData);

    using S = ShieldView;
    lua::CheckedClass<S> shield(lua, "ShieldView");
    Statics(shield);
    // These fields are written straight through, with no reaction at the moment of the write.
    // Clearing canRotate makes ShieldView::Update return early, which also holds a turn that is
    // still settling. Changing isShieldActived alters how the next press is handled but not the
    // colours, so a script calls UpdateModeColor as well. shieldControlScriptName picks the Lua
    // module that receives the clicks.
    shield.Field("canRotate", &S::canRotate)
        .Field("isShieldActived", &S::isShieldActived)
        .Field("shieldControlScriptName", &S::shieldControlScriptName)
        .Method("UpdateModeColor", &S::UpdateModeColor)
        .Method("ResetData", &S::ResetData);
}

} // namespace vor
