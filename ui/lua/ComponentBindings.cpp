/*
 * Registers the widget and scene helper classes with the Lua state, as small lambdas that turn
 * script values into calls on the C++ objects. Where a binding takes a raw Value, the lambda
 * checks its type first and leaves the object unchanged when the check fails. Callbacks pass
 * through CallbackOf, whose result has two levels: no optional means refused, while an optional
 * holding an empty function means clear. Several lambdas keep a reference to the Lua state in
 * order to wrap engine objects, so the state must outlive both the bindings and the delegates set
 * through them.
 */
#include "ui/lua/ComponentBindings.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/layout/PanelClipForCustom.h"
#include "ui/lua/CallbackArgs.h"
#include "ui/scene/MotionHelpers.h"
#include "ui/scene/SceneHelpers.h"
#include "ui/widgets/GrayWidgets.h"
#include "ui/widgets/LuaUIDragDropItem.h"

namespace vor {
namespace {

using lua::Type;
using lua::Value;

bool IsNumber(const Value& v) {
    return v.GetType() == Type::Integer || v.GetType() == Type::Number;
}

// Callers test IsNumber first, as nothing is checked here. The narrowing to float rounds large
// values: 16777217 arrives as 16777216.
float Number(const Value& v) {
    return static_cast<float>(v.AsNumber());
}

// A point as three numbers; anything else is refused with one line.
std::optional<engine::Vector3> PointOf(const Value& x, const Value& y, const Value& z, const char* where) {
    // The three are tested together before anything is converted, so a point is taken whole or not
    // at all: (1, 2, nil) logs one line and gives no point, never (1, 2, 0).
    if (!IsNumber(x) || !IsNumber(y) || !IsNumber(z)) {
        log::ErrorAt(where, "expected three numbers");
        return std::nullopt;
    }
    return engine::Vector3{Number(x), Number(y), Number(z)};
}

// A drag delegate calling `fn` with the item's object.
std::function<void(engine::GameObject*)> DragCall(lua::State& lua, const lua::Function& fn) {
    // An empty script function becomes an empty delegate. Wrapped in the lambda below it would
    // look set, and a test of the delegate could no longer tell that the script had cleared it.
    if (!fn) {
        return nullptr;
    }
    // The script function is copied into the delegate because the caller's copy ends with the
    // setter. The state is held by reference and is needed on each call, to wrap the object for
    // Lua.
    return [&lua, fn](engine::GameObject* go) { fn.Call({lua.Wrap(go)}); };
}

void BindWidgets(lua::State& lua) {
    lua.Bind<UISuperSprite>("UISuperSprite")
        .Method("SetGray", [](UISuperSprite& s) { s.SetGray(); })
        .Method("SetNormal", [](UISuperSprite& s) { s.SetNormal(); });
    lua.Bind<UISuperTexture>("UISuperTexture")
        .Method("SetGray", [](UISuperTexture& t) { t.SetGray(); })
        .Method("SetNormal", [](UISuperTexture& t) { t.SetNormal(); });
    lua.Bind<UISpriteAnimationMono>("UISpriteAnimationMono")
        .Property(
            "Play", [](UISpriteAnimationMono& m) { return m.Play(); },
            [](UISpriteAnimationMono& m, bool v) { m.SetPlay(v); });

    // A script's finish callback, kept as the script's own function so that reading it gives it back.
    struct ScriptFinish {
        // Held as a named type rather than inside a lambda, so that the property getter can ask
        // std::function for exactly this type and take the function out again.
        lua::Function fn;
        void operator()() const { fn.Call(); }
    };
    using G = UIAnimationGroup;
    // OnFinishAnimation can be read back as well as set, unlike the drag and long click callbacks
    // below, whose getters return nil even while a delegate is set.
    lua.Bind<G>("UIAnimationGroup")
        .Method("PlayForward", [](G& g) { g.PlayForward(); })
        .Method("PlayReverse", [](G& g) { g.PlayReverse(); })
        .Method("Toggle", [](G& g) { g.Toggle(); })
        .Method("Pause", [](G& g) { g.Pause(); })
        .Method("Stop", [](G& g) { g.Stop(); })
        .Method("ReInit", [](G& g) { g.ReInit(); })
        .Property("isPlaying", [](const G& g) { return g.isPlaying(); })
        .Property("curForward", [](const G& g) { return g.curForward(); })
        .Property(
            "OnFinishAnimation",
            [](const G& g) {
                // target() gives null when the stored callable has another type or when none is
                // stored. A finish callback set from C++ therefore reads as nil in Lua, just as an
                // empty one does.
                const ScriptFinish* own = g.OnFinishAnimation.target<ScriptFinish>();
                return own != nullptr ? Value(own->fn) : Value();
            },
            [](G& g, Value fn) {
                if (const auto f = CallbackOf(fn, "UIAnimationGroup.OnFinishAnimation")) {
                    // Two tests are at work: the enclosing if drops a refused value and keeps the
                    // old callback, while *f tells a real function from nil. With nil the
                    // std::function itself is emptied, since a ScriptFinish around an empty
                    // function would still count as set. The explicit std::function gives both
                    // arms of the conditional one type.
                    g.OnFinishAnimation = *f ? std::function<void()>(ScriptFinish{*f}) : nullptr;
                }
            });

    using D = LuaUIDragDropItem;
    // Builds the setter for either drag delegate, with the pointer to member choosing which one is
    // written. The returned lambda lives on in the binding after this helper is gone, so it copies
    // the member pointer and the name. The name is a bare pointer and must be text that lasts,
    // such as the literals passed below.
    auto delegateSetter = [&lua](DragStartDelegate D::*member, const char* where) {
        return [&lua, member, where](D& d, Value fn) {
            if (const auto f = CallbackOf(fn, where)) {
                d.*member = DragCall(lua, *f);
            }
        };
    };
    lua.Bind<D>("LuaUIDragDropItem")
        .Property(
            "OnDragStartDelegate", [](const D&) { return Value(); },
            delegateSetter(&D::OnDragStartDelegate, "LuaUIDragDropItem.OnDragStartDelegate"))
        .Property(
            "OnDragEndDelegate", [](const D&) { return Value(); },
            delegateSetter(&D::OnDragEndDelegate, "LuaUIDragDropItem.OnDragEndDelegate"))
        .Method("OnDragDropStart", [](D& d) { d.OnDragDropStart(); });

    // The long press that the toolkit's listener adds: its callback and threshold.
    using L = ui::UIEventListener;
    // DragCall serves here too, because onLongClick also takes a function of one game object. The
    // script receives the pressed object, wrapped, as its single argument.
    lua.Bind<L>("UIEventListener")
        .Static("Get", [](engine::GameObject* go) { return L::Get(go); })
        .Property(
            "onLongClick", [](const L&) { return Value(); },
            [&lua](L& l, Value fn) {
                if (const auto f = CallbackOf(fn, "UIEventListener.onLongClick")) {
                    l.onLongClick = DragCall(lua, *f);
                }
            })
        .FiniteField("deltaLongClickTime", &L::deltaLongClickTime);

    using P = PanelClipForCustom;
    // clipPanel is read by wrapping the raw pointer behind the reference and written by plain
    // assignment. Setting it runs none of the clip methods; a script calls those itself.
    lua.Bind<P>("PanelClipForCustom")
        .Property(
            "clipPanel", [&lua](const P& p) { return lua.Wrap(p.clipPanel.get()); },
            [](P& p, ui::UIPanel* panel) { p.clipPanel = panel; })
        .Method("InitUIRoot", [](P& p) { p.InitUIRoot(); })
        .Method("Clip", [](P& p) { p.Clip(); })
        .Method("ClipWithoutRenderQueue", [](P& p) { p.ClipWithoutRenderQueue(); });
}

void BindSceneHelpers(lua::State& lua) {
    using C = SetGameMaterialColor;
    lua.Bind<C>("SetGameMaterialColor")
        .Property(
            "IsShowNewColor", [](const C& c) { return c.IsShowNewColor; }, [](C& c, bool v) { c.IsShowNewColor = v; })
        .Property(
            "isSetChildColor", [](const C& c) { return c.isSetChildColor; },
            [](C& c, bool v) { c.isSetChildColor = v; })
        // A colour as an HTML text, or as red, green, blue and an optional alpha.
        .Method(
            "SetMaterialColor",
            [](C& c, Value r, Value g, Value b, Value a) {
                // The type of the first argument alone selects the form. If it is a string, the
                // other three are ignored, even when they are numbers.
                if (r.GetType() == Type::String) {
                    c.SetMaterialColor(r.AsString());
                } else if (IsNumber(r) && IsNumber(g) && IsNumber(b)) {
                    // Alpha is the one part that may be missing: (1, 0.5, 0) gives alpha 1, and so
                    // does an alpha that is not a number. A missing green or blue instead ends in
                    // the error below and leaves the colour as it was.
                    c.SetMaterialColor(engine::Color{Number(r), Number(g), Number(b), IsNumber(a) ? Number(a) : 1.0f});
                } else {
                    log::ErrorAt("SetGameMaterialColor.SetMaterialColor", "expected a colour text or numbers");
                }
            })
        .Method("SetDefaultColor", [](C& c) { c.SetDefaultColor(); });

    using R = RunPlayAmina;
    lua.Bind<R>("RunPlayAmina")
        .Property(
            "runObj", [&lua](const R& r) { return lua.Wrap(r.runObj.get()); },
            [](R& r, engine::Transform* t) { r.runObj = t; })
        .Method("SetCallBack",
                [](R& r, Value fn) {
                    if (const auto f = CallbackOf(fn, "RunPlayAmina.SetCallBack")) {
                        // The runner takes an optional function, so nil from the script is turned
                        // into nullopt here rather than passed on as an empty function.
                        r.SetCallBack(*f ? std::optional<lua::Function>(*f) : std::nullopt);
                    }
                })
        .Method("SetMoverTree",
                [](R& r, float speed) {
                    // NaN and the infinities are stopped before they reach the runner, which keeps
                    // the speed it had.
                    if (!std::isfinite(speed)) {
                        log::ErrorAt("RunPlayAmina.SetMoverTree", "the speed is not a finite number");
                        return;
                    }
                    r.SetMoverTree(speed);
                })
        .Method("SetSartRun", [](R& r) { r.SetSartRun(); })
        .Method("addRunPos",
                [](R& r, Value x, Value y, Value z) {
                    // A refused point adds nothing, so a path built from several calls comes out
                    // one point shorter and the later points move up one place.
                    if (const auto p = PointOf(x, y, z, "RunPlayAmina.addRunPos")) {
                        r.addRunPos(*p);
                    }
                })
        .Method("SetRotaion",
                [](R& r, Value x, Value y, Value z) {
                    if (const auto p = PointOf(x, y, z, "RunPlayAmina.SetRotaion")) {
                        r.SetRotaion(*p);
                    }
                })
        .Method("Play", [](R& r) { r.Play(); })
        .Method("SetStop", [](R& r) { r.SetStop(); });

    lua.Bind<Sector>("Sector").Method("SetAngle", [](Sector& s, float angle) { s.SetAngle(angle); });
    // Both lookups return engine objects, which have to be wrapped by the state before a script
    // can hold them; hence the captured reference.
    lua.Bind<UIRef>("UIRef")
        .Method("GetGameObject",
                [&lua](const UIRef& r, std::string_view name) { return lua.Wrap(r.GetGameObject(name)); })
        .Method("GetCMPT", [&lua](const UIRef& r, std::string_view name, std::string_view type) {
            return lua.Wrap(r.GetCMPT(name, type));
        });
    lua.Bind<AnimationEvent_Particle>("AnimationEvent_Particle")
        .Method("Play", [](AnimationEvent_Particle& a, int code) { a.Play(code); });
}

} // namespace

void BindInterfaceComponents(lua::State& lua) {
    BindWidgets(lua);
    BindSceneHelpers(lua);
}

} // namespace vor
