// The ship showcase as the scripts see it: the manager and its two stagings.

#include "maps/HomeSpaceshipView.h"
#include "maps/MapsLuaBinding.h"
#include "maps/SpaceshipView.h"
#include "maps/SpaceshipViewManager.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/CheckedArgs.h"

namespace vor {

namespace {

using engine::GameObject;

// The operations every staging offers, under the same names on the manager and each staging.
template <class T> void ShipViewOperations(lua::CheckedClass<T>& c) {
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

// How scripts reach the scene's one instance: from its object, or directly.
template <class T> void Statics(lua::CheckedClass<T>& c) {
    c.Static("GetComponent", [](GameObject* go) { return go != nullptr ? go->GetComponent<T>() : nullptr; })
        .Static("Instance", [] { return T::Instance(); });
}

template <class T> lua::CheckedClass<T> Staging(lua::State& lua, std::string_view name) {
    lua::CheckedClass<T> c(lua, name);
    Statics(c);
    c.Method("LoadSpaceship", [](T& self, GameObject* ship, std::string_view path) { self.LoadSpaceship(ship, path); })
        .Method("AdapteScene", [](T& self, int shipType) { self.AdapteScene(shipType); });
    ShipViewOperations(c);
    return c;
}

} // namespace

void BindShowcaseLua(lua::State& lua) {
    auto home = Staging<HomeSpaceshipView>(lua, "HomeSpaceshipView");
    home.Property(
        "isRotate", [](const HomeSpaceshipView& self) { return self.isRotate(); },
        [](HomeSpaceshipView& self, bool value) { self.SetIsRotate(value); });
    auto orbit = Staging<SpaceshipView>(lua, "SpaceshipView");
    orbit
        .Property(
            "isRotate", [](const SpaceshipView& self) { return self.isRotate; },
            [](SpaceshipView& self, bool value) { self.isRotate = value; })
        .Property("percentage", [](const SpaceshipView& self) { return self.percentage; });

    using M = SpaceshipViewManager;
    lua::CheckedClass<M> m(lua, "SpaceshipViewManager");
    Statics(m);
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
}

} // namespace vor
