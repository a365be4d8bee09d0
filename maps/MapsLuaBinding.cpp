/*
 * Registers the map cameras, flat map views, galaxy scene objects and line drawers as script
 * classes. BindMapsLua runs one helper per group, and each helper lists its classes' fields,
 * properties and methods on a CheckedClass made by Component, which also gives every class a
 * static GetComponent. Plain members are bound directly. Calls with several argument shapes take
 * raw Values, pick a form by the type of the first argument or by which later ones are nil, then
 * pass the rest through lua::Checked or ObjectOf. Getters of vector members keep a reference to
 * the lua::State, so it must outlive the bound classes.
 */
#include "maps/MapsLuaBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "maps/BigMapLookAt.h"
#include "maps/CamearMove.h"
#include "maps/CameraController.h"
#include "maps/CameraRationMove.h"
#include "maps/ExploreMapViewController.h"
#include "maps/GalaxyBigMapController.h"
#include "maps/GalaxyBigMapPlane.h"
#include "maps/GalaxyBigMapRotaion.h"
#include "maps/GalaxySceneControllers.h"
#include "maps/GalaxyShipMove.h"
#include "maps/J5BillBoard.h"
#include "maps/MapGalaxy.h"
#include "maps/MapLines.h"
#include "maps/MapViewControllers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/CheckedArgs.h"

namespace vor {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using lua::CheckedClass;
using lua::Value;
using Point = std::tuple<float, float, float>;

// A script callback as the cameras keep it; an error in it is logged with its traceback by the
// call itself and the camera goes on.
std::function<void()> Callback(const lua::Function& f) {
    // An empty script function becomes an empty std::function, not a wrapper around nothing, so
    // the camera can test whether it has a callback at all.
    if (!f) {
        return nullptr;
    }
    // The lambda holds its own copy of f, so the callback does not depend on the caller's
    // argument, which is gone once the binding returns. It is called with no arguments and its
    // results are dropped.
    return [f] { f.Call(); };
}

// The object in a script value: nullptr for nil, nullopt (after one error line) for anything
// that is not a T.
template <class T> std::optional<T*> ObjectOf(const Value& v, const std::string& where, const char* what) {
    // The result has three states that callers must keep apart: nullopt means refused and already
    // logged, a held nullptr means the script passed nil, and anything else is the object. Testing
    // the optional is therefore not a test of the pointer inside it.
    if (v.IsNil()) {
        return nullptr;
    }
    // The type is tested first so that AsUserdata is asked only of a userdata. A number or string,
    // and a userdata of another class, both end up as nullptr here and share the error below.
    T* p = v.GetType() == lua::Type::Userdata ? v.AsUserdata().As<T>() : nullptr;
    if (p == nullptr) {
        // The number is fixed at 2 because self is argument 1 in a method call and every caller
        // passes the first value after it. For map:SetFocusPoint("x") the string is argument 2. A
        // use for a later argument would need the number passed in.
        log::ErrorAt(where, std::string("argument 2: a ") + what + " expected, got " + v.TypeName());
        return std::nullopt;
    }
    return p;
}

// Tells the position form of an overloaded call from its other forms. It logs nothing on a
// mismatch, so it can be asked before ObjectOf, which would report a Vector3 as a wrong object.
bool IsVector3(const Value& v) {
    return v.GetType() == lua::Type::Userdata && v.AsUserdata().As<Vector3>() != nullptr;
}

// Vector2 and Vector4 members as lists of numbers.
template <class V> lua::Table ListOf(lua::State& lua, const V& v) {
    // Reads the vector as a plain run of floats, which holds only while V consists of float
    // members and nothing else. The list order is then the member order: x, y for a Vector2 and x,
    // y, z, w for a Vector4.
    const float* at = reinterpret_cast<const float*>(&v);
    // Four slots are enough for the widest type used here. The count comes from sizeof(V) /
    // sizeof(float), 2 for a Vector2 and 4 for a Vector4, so a V with more than four floats would
    // write past the array.
    Value items[4];
    for (std::size_t i = 0; i < sizeof(V) / sizeof(float); ++i) {
        items[i] = at[i];
    }
    return lua.ToTable(std::span<const Value>(items, sizeof(V) / sizeof(float)));
}
// Binds a vector member that reads as a list, for which a plain Field is not used. V is deduced
// from the member pointer, so one helper serves both vector sizes.
template <class T, class V> void VectorField(lua::State& lua, CheckedClass<T>& c, std::string_view key, V T::*member) {
    // The getter builds a new list on each read, so changing an entry of that list in a script
    // leaves the member as it was; the script has to assign the whole value back. The getter
    // captures lua by reference, while the member pointer is copied into both lambdas.
    c.Property(
        key, [&lua, member](const T& self) { return ListOf(lua, self.*member); },
        [member](T& self, V v) { self.*member = v; });
}

// An operation with an object form and a three-number form, told apart by the first argument.
template <class C, class R, class O, class N>
auto ObjectOrPoint(std::string where, const char* what, O objectForm, N pointForm) {
    // The checked point form is built once, at binding time, and copied into the returned lambda.
    // R has to be written out by the caller, as in ObjectOrPoint<G, Point>, because it appears in
    // no parameter; O and N are deduced from the two lambdas.
    auto point = lua::Checked(where, std::move(pointForm));
    return [where, what, objectForm, point](C& self, const Value& a, const Value& b, const Value& c) -> R {
        // Nil counts as the object form, so SetFocusPoint(nil) reaches the class with a null
        // Transform, while SetFocusPoint(1, 2, 3) goes to the point form. Any other type, such as
        // a string, also goes to the point form and is judged there.
        if (a.GetType() == lua::Type::Userdata || a.IsNil()) {
            using T = std::remove_pointer_t<std::tuple_element_t<1, typename lua::detail::Signature<O>::Params>>;
            // T is read from the second parameter of objectForm, the one after self, so the type
            // checked is the type the lambda takes. That needs objectForm to have a single plain
            // signature; a generic lambda would not do. The values b and c play no part in this
            // form.
            const auto obj = ObjectOf<T>(a, where, what);
            if constexpr (std::is_void_v<R>) {
                if (obj) {
                    objectForm(self, *obj);
                }
            } else {
                // A refused object still has to produce an R. For Point that is R{}, three zeros,
                // and the error line logged by ObjectOf is what tells it from a real result at the
                // origin.
                return obj ? objectForm(self, *obj) : R{};
            }
        } else {
            return point(self, a, b, c);
        }
    };
}

// A component class as the scripts see it, with `GetComponent(gameObject)`: the binding's form
// of the engine's typed component lookup, so a script reaches the component of a map it opened.
template <class T> CheckedClass<T> Component(lua::State& lua, std::string_view name) {
    // The name is what scripts see and may contain a dot, as in "Logic.FlatMapView"; it is
    // independent of the C++ type name. The class is returned so that the caller can go on adding
    // members to the same registration.
    CheckedClass<T> c(lua, name);
    // A null game object answers null instead of being dereferenced, so a script can pass on the
    // result of a failed lookup and test once at the end.
    c.Static("GetComponent", [](GameObject* go) { return go != nullptr ? go->template GetComponent<T>() : nullptr; });
    return c;
}

// Binds the orbit camera, the class here that is also reached through a static Instance. LookAt
// and Distance have a getter alone, so scripts read them but cannot assign them. onUpdate works
// the other way: a stored std::function cannot be turned back into the script's function, so
// reading it gives an empty Value whatever was set. MoveTo wraps its callback with Callback too,
// whereas TrackCamera hands the script function on as it is.
void BindMapCamera(lua::State& lua) {
    using C = CameraController;
    auto c = Component<C>(lua, "CameraController");
    c.Static("Instance", [] { return C::Instance(); })
        .Field("MoveScale", &C::MoveScale)
        .Field("ZoomScale", &C::ZoomScale)
        .Field("RotateScale", &C::RotateScale)
        .Field("MinDistance", &C::MinDistance)
        .Field("MaxDistance", &C::MaxDistance)
        .Field("MinYaw", &C::MinYaw)
        .Field("MaxYaw", &C::MaxYaw)
        .Field("MinPitch", &C::MinPitch)
        .Field("MaxPitch", &C::MaxPitch)
        .Field("MaxMoveTime", &C::MaxMoveTime)
        .Field("LookOffset", &C::LookOffset)
        .Field("ZoomPitch", &C::ZoomPitch)
        .Field("FreezeRotation", &C::FreezeRotation)
        .Field("IsZoom", &C::IsZoom)
        .Field("FirstZoomDistance", &C::FirstZoomDistance)
        .Field("viewSiveX", &C::viewSiveX)
        .Field("viewSiveY", &C::viewSiveY)
        .Property(
            "onUpdate", [](const C&) { return Value(); }, [](C& self, lua::Function f) { self.onUpdate = Callback(f); })
        .Property("LookAt", [](const C& self) { return self.LookAt(); })
        .Property("Distance", [](const C& self) { return self.Distance(); })
        .Method("ResetTransform", &C::ResetTransform)
        .Method("MoveTo", [](C& self, Vector3 lookAt, lua::Function f) { self.MoveTo(lookAt, Callback(f)); })
        .Method("ForceTo", &C::ForceTo)
        .Method("EnableInput", &C::EnableInput)
        .Method("IsPointInView", &C::IsPointInView)
        .Method("Shake", &C::Shake)
        .Method("WorldToScreenPoint", &C::WorldToScreenPoint)
        .Method("TrackCamera",
                [](C& self, Transform* trans, float radius, lua::Function f, std::optional<bool> isSetLastPos) {
                    // Leaving the flag out calls the shorter form, so the default stays in
                    // CameraController and is not repeated here. An explicit false is a given
                    // value and is passed on.
                    if (isSetLastPos) {
                        self.TrackCamera(trans, radius, std::move(f), *isSetLastPos);
                    } else {
                        self.TrackCamera(trans, radius, std::move(f));
                    }
                })
        .Method("UnTrackCamera", &C::UnTrackCamera);
}

// Adds the three range members shared by CamearMove, ExploreMapViewController and
// CameraRationMove. The class comes by non-const reference, so callers keep it in a named variable
// instead of chaining on the temporary that Component returns.
template <class T> void BindFocusRanges(lua::State& lua, CheckedClass<T>& c) {
    VectorField(lua, c, "zoomRange", &T::zoomRange);
    VectorField(lua, c, "minFocusRange", &T::minFocusRange);
    VectorField(lua, c, "maxFocusRange", &T::maxFocusRange);
}

void BindBigMap(lua::State& lua) {
    using M = CamearMove;
    auto m = Component<M>(lua, "CamearMove");
    m.Field("zoomSpeed", &M::zoomSpeed)
        .Field("zoom", &M::zoom)
        .Field("maxMoveSpeed", &M::maxMoveSpeed)
        .Field("minMoveSpeed", &M::minMoveSpeed)
        .Field("focusPoint", &M::focusPoint)
        .Field("isAnimationEnd", &M::isAnimationEnd)
        .Field("countTimer", &M::countTimer)
        .Field("minCountTimer", &M::minCountTimer)
        .Field("maxCountTimer", &M::maxCountTimer)
        .Method("ZoomP", &M::ZoomP)
        .Method("GetZoomPercent", &M::GetZoomPercent)
        .Method("IsCanMoveLeft", &M::IsCanMoveLeft)
        .Method("IsCanMoveRight", &M::IsCanMoveRight)
        .Method("IsCanMoveUp", &M::IsCanMoveUp)
        .Method("IsCanMoveDown", &M::IsCanMoveDown)
        .Method("IsCanMove", &M::IsCanMove)
        .Method("SetCameraBornPos", &M::SetCameraBornPos);
    BindFocusRanges(lua, m);

    using G = GalaxyBigMapController;
    const std::string g = "GalaxyBigMapController";
    // The overloaded calls differ in the object they expect: GetWidgetPos takes a GameObject, the
    // two focus calls a Transform. The full operation name is passed along so that an error line
    // names the call the script made.
    Component<G>(lua, g)
        .Method("GetZoomP", &G::GetZoomP)
        .Method("GetViewPoint", &G::GetViewPoint)
        .Method("GetWidgetPos",
                ObjectOrPoint<G, Point>(
                    g + ".GetWidgetPos", "GameObject", [](G& self, GameObject* obj) { return self.GetWidgetPos(obj); },
                    [](G& self, float x, float y, float z) { return self.GetWidgetPos(x, y, z); }))
        .Method("IsInCameraViewPoint", &G::IsInCameraViewPoint)
        .Method("SetXVecPos", &G::SetXVecPos)
        .Method("SetYVecPos", &G::SetYVecPos)
        .Method("SetFocusPoint",
                ObjectOrPoint<G, void>(
                    g + ".SetFocusPoint", "Transform", [](G& self, Transform* t) { self.SetFocusPoint(t); },
                    [](G& self, float x, float y, float z) { self.SetFocusPoint(x, y, z); }))
        .Method("SetFocusPointDirectly",
                ObjectOrPoint<G, void>(
                    g + ".SetFocusPointDirectly", "Transform",
                    [](G& self, Transform* t) { self.SetFocusPointDirectly(t); },
                    [](G& self, float x, float y, float z) { self.SetFocusPointDirectly(x, y, z); }))
        .Method("ChangeFocusPoint", &G::ChangeFocusPoint)
        .Method("RemoveFocusPoint", &G::RemoveFocusPoint)
        .Method("SetCameraBornPos", &G::SetCameraBornPos)
        .Method("DrawCircle", &G::DrawCircle);
}

// Binds the explore map camera. Most members bind directly; BackMaskCamera, SetBackLastPos and
// SetCamerMaxZoomMoreMinZoom have overloads in C++, which a single method pointer cannot name
// without a cast, so lambdas choose between them at call time.
void BindExploreMap(lua::State& lua) {
    using E = ExploreMapViewController;
    const std::string where = "ExploreMapViewController";
    auto e = Component<E>(lua, where);
    e.Field("m_isExecute", &E::m_isExecute)
        .Field("zoomSpeed", &E::zoomSpeed)
        .Field("maxMoveSpeed", &E::maxMoveSpeed)
        .Field("minMoveSpeed", &E::minMoveSpeed)
        .Field("useDamp", &E::useDamp)
        .Field("focusPoint", &E::focusPoint)
        .Field("zoom", &E::zoom)
        .Field("DrageCallFun", &E::DrageCallFun)
        .Field("isDrag", &E::isDrag)
        .Field("isRun", &E::isRun)
        .Field("twIsRunOver", &E::twIsRunOver)
        .Field("isAllStop", &E::isAllStop)
        .Method("FlowCamer", &E::FlowCamer)
        .Method("DelFlowCamer", &E::DelFlowCamer)
        .Method("SetEulerAngles", &E::SetEulerAngles)
        .Method("SetPlayEulerAngles", &E::SetPlayEulerAngles)
        .Method("RunMaskCamera", &E::RunMaskCamera)
        // (runTime, callback) or (position, runTime, callback)
        .Method("BackMaskCamera",
                [where](E& self, const Value& a, const Value& b, const Value& c) {
                    // The first value decides the form. With a Vector3 in front, all three values
                    // are checked as position, time and callback.
                    if (IsVector3(a)) {
                        lua::Checked(where + ".BackMaskCamera", [](E& s, Vector3 pos, float t, lua::Function f) {
                            s.BackMaskCamera(pos, t, std::move(f));
                        })(self, a, b, c);
                        return;
                    }
                    // Everything that is not a Vector3 lands here, so a wrong first argument is
                    // judged as the time of the short form. The third value is not looked at.
                    lua::Checked(where + ".BackMaskCamera",
                                 [](E& s, float t, lua::Function f) { s.BackMaskCamera(t, std::move(f)); })(self, a, b);
                })
        .Method("SetBackLastPos",
                [](E& self, std::optional<Vector3> pos) {
                    if (pos) {
                        self.SetBackLastPos(*pos);
                    } else {
                        self.SetBackLastPos();
                    }
                })
        .Method("SetGetPos", &E::SetGetPos)
        .Method("SetIsExecuteTrue", &E::SetIsExecuteTrue)
        .Method("SetIsRun", &E::SetIsRun)
        .Method("TrackCamera", &E::TrackCamera)
        .Method("UnTrackCamera", &E::UnTrackCamera)
        .Method("SetMinRange", &E::SetMinRange)
        .Method("SetMaxRange", &E::SetMaxRange)
        .Method("SetMinMaxRange", &E::SetMinMaxRange)
        .Method("SetZoomRange", &E::SetZoomRange)
        // (transform, maxZoom, midZoom, callback[, runTime, delayTime]) or
        // (position, maxZoom, midZoom, callback, runTime, delayTime)
        .Method("SetCamerMaxZoomMoreMinZoom",
                [where](E& self, const Value& at, const Value& maxZoom, const Value& midZoom, const Value& f,
                        const Value& runTime, const Value& delayTime) {
                    const std::string op = where + ".SetCamerMaxZoomMoreMinZoom";
                    // The position form is tried before ObjectOf, which would log a Vector3 as an
                    // error and refuse it. This form has no short version: the run time and delay
                    // are always part of its check.
                    if (IsVector3(at)) {
                        lua::Checked(op, [](E& s, Vector3 p, float mx, float md, lua::Function fn, float rt, float dt) {
                            s.SetCamerMaxZoomMoreMinZoom(p, mx, md, std::move(fn), rt, dt);
                        })(self, at, maxZoom, midZoom, f, runTime, delayTime);
                        return;
                    }
                    // Testing trans asks whether the value was accepted, not whether there is a
                    // transform. A nil passes the test and goes on as a null Transform.
                    const auto trans = ObjectOf<Transform>(at, op, "Transform or Vector3");
                    if (!trans) {
                        return;
                    }
                    // The short form is taken only when both times are nil, as in (t, 80, 50, f).
                    // With (t, 80, 50, f, 1.5) the run time is present, so the call goes to the
                    // six-value form below and the nil delay is checked there as a float.
                    if (runTime.IsNil() && delayTime.IsNil()) {
                        lua::Checked(op, [t = *trans](E& s, float mx, float md, lua::Function fn) {
                            s.SetCamerMaxZoomMoreMinZoom(t, mx, md, std::move(fn));
                        })(self, maxZoom, midZoom, f);
                        return;
                    }
                    // The transform was already converted, so it travels in the capture and
                    // lua::Checked sees just the values still to be checked.
                    lua::Checked(op, [t = *trans](E& s, float mx, float md, lua::Function fn, float rt, float dt) {
                        s.SetCamerMaxZoomMoreMinZoom(t, mx, md, std::move(fn), rt, dt);
                    })(self, maxZoom, midZoom, f, runTime, delayTime);
                })
        .Method("SetCamerMaxZoom", &E::SetCamerMaxZoom)
        .Method("GetNowZoom", &E::GetNowZoom)
        .Method("GetLastPos", &E::GetLastPos)
        .Method("GetCamera", &E::GetCamera)
        .Method("SetIsClear", &E::SetIsClear);
    BindFocusRanges(lua, e);
}

void BindMapViews(lua::State& lua) {
    using Logic::GalaxyMapViewController;
    using V = GalaxyMapViewController;
    // The class is kept in v because the vector members are added after the chain.
    // GetSphereCollider and GetOperateCamera are wrapped so that their results reach scripts as
    // the base engine::Component pointer.
    auto v = Component<V>(lua, "Logic.GalaxyMapViewController");
    v.Field("thickness", &V::thickness)
        .Field("useZoom", &V::useZoom)
        .Field("useMove", &V::useMove)
        .Field("zoomSpeed", &V::zoomSpeed)
        .Field("moveSpeed", &V::moveSpeed)
        .Field("zoom", &V::zoom)
        .Field("angle", &V::angle)
        .Field("height", &V::height)
        .Method("InitTrack", &V::InitTrack)
        .Method("TrackCamera", &V::TrackCamera)
        .Method("UnTrackCamera", &V::UnTrackCamera)
        .Method("GetSphereCollider",
                [](V& self, GameObject* obj) -> engine::Component* { return self.GetSphereCollider(obj); })
        .Method("GetJ5BillBoard", &V::GetJ5BillBoard)
        .Method("GalaxyAnimation", &V::GalaxyAnimation)
        .Method("RecordCamera", &V::RecordCamera)
        .Method("RestoreCamera", &V::RestoreCamera)
        .Method("FixCamera", &V::FixCamera)
        .Method("GetOperateCamera", [](V& self) -> engine::Component* { return self.GetOperateCamera(); })
        .Method("Operate", &V::Operate);
    // These read as lists of 2, 4 and 2 numbers. Before a script changes them, zoomRange gives 20,
    // 100 and focusRange gives -100, 100, -100, 100.
    VectorField(lua, v, "zoomRange", &V::zoomRange);
    VectorField(lua, v, "focusRange", &V::focusRange);
    VectorField(lua, v, "focusPoint", &V::focusPoint);

    using Logic::FlatMapView;
    using F = FlatMapView;
    // The members shared by the two flat maps are bound once, on their C++ base. The excute field
    // and SetUpdateExcute write the same flag, so either one can switch it. The camera and map
    // root references are not offered to scripts.
    Component<F>(lua, "Logic.FlatMapView")
        .Field("excute", &F::excute)
        .Field("useZoom", &F::useZoom)
        .Field("useMove", &F::useMove)
        .Field("moveLimit", &F::moveLimit)
        .Field("moveLimit2", &F::moveLimit2)
        .Field("moveSpeed", &F::moveSpeed)
        .Field("mapMoveSpeed", &F::mapMoveSpeed)
        .Field("areaLeftBorder", &F::areaLeftBorder)
        .Field("areaRightBorder", &F::areaRightBorder)
        .Field("areaTopBorder", &F::areaTopBorder)
        .Field("areaBottomBorder", &F::areaBottomBorder)
        .Field("strongholdsLeftBorder", &F::strongholdsLeftBorder)
        .Field("strongholdsRightBorder", &F::strongholdsRightBorder)
        .Field("strongholdsTopBorder", &F::strongholdsTopBorder)
        .Field("strongholdsBottomBorder", &F::strongholdsBottomBorder)
        .Field("mapZoomSpeed", &F::mapZoomSpeed)
        .Field("minFov", &F::minFov)
        .Field("maxFov", &F::maxFov)
        .Field("defaultFov", &F::defaultFov)
        .Field("minFovGalaxyScale", &F::minFovGalaxyScale)
        .Field("maxFovGalaxyScale", &F::maxFovGalaxyScale)
        .Field("m_mapMoveToggle", &F::m_mapMoveToggle)
        .Method("SetUpdateExcute", &F::SetUpdateExcute)
        .Method("Reset", &F::Reset)
        .Method("SwtichMode", &F::SwtichMode);
    using Logic::UniverseMapViewController;
    // Base<F> ties the class to the FlatMapView binding above, so only the call that this class
    // adds is listed. A new shared member belongs in the FlatMapView list, not here.
    Component<UniverseMapViewController>(lua, "Logic.UniverseMapViewController")
        .Base<F>()
        .Method("SetPointViewBorder", &UniverseMapViewController::SetPointViewBorder);
    // Adds nothing of its own beyond GetComponent; the rest comes through the base. Its m_skyBox
    // stays out of reach of scripts.
    Component<Logic::CorpMapViewController>(lua, "Logic.CorpMapViewController").Base<F>();
}

void BindGalaxyScenes(lua::State& lua) {
    using S = GalaxySpaceController;
    const std::string s = "GalaxySpaceController";
    Component<S>(lua, s)
        .Field("isDrag", &S::isDrag)
        .Field("isNeedChangePos", &S::isNeedChangePos)
        .Field("xMoveSpeed", &S::xMoveSpeed)
        .Field("yMoveSpeed", &S::yMoveSpeed)
        .Field("zMoveSpeed", &S::zMoveSpeed)
        .Method("GetWidgetPos",
                ObjectOrPoint<S, Point>(
                    s + ".GetWidgetPos", "GameObject", [](S& self, GameObject* obj) { return self.GetWidgetPos(obj); },
                    [](S& self, float x, float y, float z) { return self.GetWidgetPos(x, y, z); }))
        .Method("IsInCameraViewPoint", &S::IsInCameraViewPoint)
        .Method("DrawCircle", &S::DrawCircle);

    using Y = GalaxyYingHeController;
    // In this block y names the class string, so the point lambdas call their numbers px, py and
    // pz rather than hide it.
    const std::string y = "GalaxyYingHeController";
    Component<Y>(lua, y)
        .Method("GetZoomP", &Y::GetZoomP)
        .Method("GetWidgetPos",
                ObjectOrPoint<Y, Point>(
                    y + ".GetWidgetPos", "GameObject", [](Y& self, GameObject* obj) { return self.GetWidgetPos(obj); },
                    [](Y& self, float px, float py, float pz) { return self.GetWidgetPos(px, py, pz); }))
        .Method("IsInCameraViewPoint", &Y::IsInCameraViewPoint)
        .Method("DrawCircle", &Y::DrawCircle)
        .Method("SetXVecPos", &Y::SetXVecPos)
        .Method("SetYVecPos", &Y::SetYVecPos)
        .Method("SetFocusPoint",
                ObjectOrPoint<Y, void>(
                    y + ".SetFocusPoint", "Transform", [](Y& self, Transform* t) { self.SetFocusPoint(t); },
                    [](Y& self, float px, float py, float pz) { self.SetFocusPoint(px, py, pz); }))
        .Method("SetFocusPointDirectly",
                ObjectOrPoint<Y, void>(
                    y + ".SetFocusPointDirectly", "Transform",
                    [](Y& self, Transform* t) { self.SetFocusPointDirectly(t); },
                    [](Y& self, float px, float py, float pz) { self.SetFocusPointDirectly(px, py, pz); }))
        .Method("RemoveFocusPoint", &Y::RemoveFocusPoint)
        .Method("SetCameraBornPos", &Y::SetCameraBornPos)
        .Method("SetCanOperateCamera", &Y::SetCanOperateCamera);

    using R = CameraRationMove;
    // Kept in a variable for BindFocusRanges at the end. Names are case-sensitive in Lua, so the
    // canOperate field and the CanOperate method are two separate entries.
    auto r = Component<R>(lua, "CameraRationMove");
    r.Field("canOperate", &R::canOperate)
        .Field("zoom", &R::zoom)
        .Field("maxMoveSpeed", &R::maxMoveSpeed)
        .Field("minMoveSpeed", &R::minMoveSpeed)
        .Field("focusPoint", &R::focusPoint)
        .Field("isAnimationEnd", &R::isAnimationEnd)
        .Field("countTimer", &R::countTimer)
        .Field("zoomMoveMin", &R::zoomMoveMin)
        .Field("rationZoomSpeed", &R::rationZoomSpeed)
        .Field("moveRationSpeed", &R::moveRationSpeed)
        .Field("rationRSpeed", &R::rationRSpeed)
        .Field("ration", &R::ration)
        .Field("isNeedChangePos", &R::isNeedChangePos)
        .Method("CanOperate", &R::CanOperate)
        .Method("SetCanOperate", &R::SetCanOperate)
        .Method("ZoomP", &R::ZoomP)
        .Method("SetBornPos", &R::SetBornPos)
        .Method("SetUpdatePos", &R::SetUpdatePos)
        .Method("SetXVecPos", &R::SetXVecPos)
        .Method("SetYVecPos", &R::SetYVecPos)
        .Method("GetRationByZoom", &R::GetRationByZoom)
        .Method("UpdateRation", &R::UpdateRation)
        .Method("IsCanMoveLeft", &R::IsCanMoveLeft)
        .Method("IsCanMoveRight", &R::IsCanMoveRight)
        .Method("IsCanMoveUp", &R::IsCanMoveUp)
        .Method("IsCanMoveDown", &R::IsCanMoveDown);
    BindFocusRanges(lua, r);
}

// Binds the objects placed on the maps: planes, rotating parts, galaxies and billboards.
// TransformPoint follows the same object-or-numbers rule as GetWidgetPos and likewise answers
// three numbers.
void BindMapObjects(lua::State& lua) {
    using P = GalaxyBigMapPlane;
    const std::string p = "GalaxyBigMapPlane";
    Component<P>(lua, p)
        .Method("SetObjPos", &P::SetObjPos)
        .Method("InitObject", &P::InitObject)
        .Method("RestObject", &P::RestObject)
        .Method("SetMatType", &P::SetMatType)
        .Method("SetAlpha", &P::SetAlpha)
        .Method("SetFarShow", &P::SetFarShow)
        .Method("ClearChildren", &P::ClearChildren)
        .Method("SetRotato", &P::SetRotato)
        .Method("TransformPoint", ObjectOrPoint<P, Point>(
                                      p + ".TransformPoint", "GameObject",
                                      [](P& self, GameObject* obj) { return self.TransformPoint(obj); },
                                      [](P& self, float x, float y, float z) { return self.TransformPoint(x, y, z); }))
        .Method("GridParent", &P::GridParent);

    using Rot = GalaxyBigMapRotaion;
    Component<Rot>(lua, "GalaxyBigMapRotaion")
        .Field("rotationSpeed", &Rot::rotationSpeed)
        .Field("rotationSeed", &Rot::rotationSeed)
        .Method("SetRotationSeed", &Rot::SetRotationSeed);

    using G = Map::Galaxy;
    // The normal and gray members are exposed as properties because they are held in a wrapper:
    // the getter unwraps it with get() and the setter assigns the plain GameObject pointer a
    // script supplies.
    Component<G>(lua, "Map.Galaxy")
        .Field("m_isApply", &G::m_isApply)
        .Field("m_orbitSpeed", &G::m_orbitSpeed)
        .Field("m_rotarySpeed", &G::m_rotarySpeed)
        .Property(
            "normal", [](const G& g) { return g.normal.get(); }, [](G& g, GameObject* go) { g.normal = go; })
        .Property(
            "gray", [](const G& g) { return g.gray.get(); }, [](G& g, GameObject* go) { g.gray = go; })
        .Method("SetCallDelFun", &G::SetCallDelFun)
        .Method("ApplyActive", &G::ApplyActive)
        .Method("ApplyTransform", &G::ApplyTransform)
        .Method("ApplySpeed", &G::ApplySpeed)
        .Method("ApplyId", &G::ApplyId)
        .Method("ApplyComponent", &G::ApplyComponent)
        .Method("ApplyNormal", &G::ApplyNormal)
        .Method("ApplyGray", &G::ApplyGray)
        .Method("ApplyMove", &G::ApplyMove)
        .Method("Position", &G::Position)
        .Method("Transform", &G::Transform);

    using B = J5BillBoard;
    Component<B>(lua, "J5BillBoard")
        .Field("reverseFace", &B::reverseFace)
        .Field("axis", &B::axis)
        .Field("IsLookAt", &B::IsLookAt)
        .Field("strCameraName", &B::strCameraName)
        .Field("m_frameCountMax", &B::m_frameCountMax)
        .Method("ClearRefrenceCamera", &B::ClearRefrenceCamera);
    Component<BigMapLookAt>(lua, "BigMapLookAt").Field("vector", &BigMapLookAt::vector);
}

void BindLines(lua::State& lua) {
    using L = GalaxyLineRender;
    const std::string where = "GalaxyLineRender.DrawLine";
    Component<L>(lua, "GalaxyLineRender")
        .Field("width", &L::width)
        .Field("mineWidth", &L::mineWidth)
        // (template object) for the added points, (template object, begin, end) or (type, begin, end)
        .Method("DrawLine",
                [where](L& self, const Value& a, const Value& bx, const Value& by, const Value& bz, const Value& ex,
                        const Value& ey, const Value& ez) {
                    // A number can only be a line type, and it has to be caught before ObjectOf,
                    // which would refuse it as a wrong object. All six coordinates are then
                    // required by the check.
                    if (a.IsNumber()) {
                        lua::Checked(where, [](L& s, int type, float x0, float y0, float z0, float x1, float y1,
                                               float z1) { s.DrawLine(type, x0, y0, z0, x1, y1, z1); })(self, a, bx, by,
                                                                                                        bz, ex, ey, ez);
                        return;
                    }
                    // A nil template is accepted and passed on as a null object; only a value of a
                    // wrong type ends the call here, after its error line.
                    const auto obj = ObjectOf<GameObject>(a, where, "GameObject or line type");
                    if (!obj) {
                        return;
                    }
                    // The first coordinate alone decides: when it is nil, the later ones are
                    // ignored and the added points are drawn. Once it is given, the check below
                    // wants all six.
                    if (bx.IsNil()) {
                        self.DrawLine(*obj);
                        return;
                    }
                    lua::Checked(where, [o = *obj](L& s, float x0, float y0, float z0, float x1, float y1, float z1) {
                        s.DrawLine(o, x0, y0, z0, x1, y1, z1);
                    })(self, bx, by, bz, ex, ey, ez);
                })
        .Method("Begin", &L::Begin)
        .Method("AddLinePos", &L::AddLinePos)
        .Method("ClearAllLine", &L::ClearAllLine);

    using M = MapLine;
    Component<M>(lua, "MapLine")
        .Field("y", &M::y)
        .Method("SetLine",
                [](M& self, Vector3 nextPos, std::optional<float> width) {
                    // Without a width the one-argument form is called, which leaves the choice of
                    // width to MapLine. A width of 0 counts as given.
                    if (width) {
                        self.SetLine(nextPos, *width);
                    } else {
                        self.SetLine(nextPos);
                    }
                })
        .Method("SetY", &M::SetY);

    using T = TrollDrawLine;
    Component<T>(lua, "TrollDrawLine")
        .Field("pointCount", &T::pointCount)
        .Field("radius", &T::radius)
        .Field("forward", &T::forward)
        .Method("ReDrawLine", &T::ReDrawLine)
        .Method("Init", &T::Init);

    using S = GalaxyShipMove;
    // isMove, isDraw and curIndex are bound as getters alone, so a script can watch the state of
    // the ship but has to go through the methods to affect it.
    Component<S>(lua, "GalaxyShipMove")
        .Property("isMove", [](const S& s) { return s.isMove; })
        .Property("isDraw", [](const S& s) { return s.isDraw; })
        .Property("curIndex", [](const S& s) { return s.curIndex; })
        .Method("AddPos", &S::AddPos)
        .Method("BeginMove", &S::BeginMove)
        .Method("IsMoving", &S::IsMoving)
        .Method("GetWorldPos", &S::GetWorldPos)
        .Method("SetDrawState", &S::SetDrawState)
        .Method("RemoveDrawLine", &S::RemoveDrawLine)
        .Method("ClearPosList", &S::ClearPosList)
        .Method("Close", &S::Close);
}

} // namespace

// The one entry point; the helpers above are local to this unit. The groups register different
// class names and do not use each other's classes, and the one base link, from the two flat maps
// to FlatMapView, stays inside BindMapViews. A new group needs its call added here or scripts will
// not see its classes.
void BindMapsLua(lua::State& lua) {
    BindMapCamera(lua);
    BindBigMap(lua);
    BindExploreMap(lua);
    BindMapViews(lua);
    BindGalaxyScenes(lua);
    BindMapObjects(lua);
    BindLines(lua);
}

} // namespace vor
