/*
 * Exposes the tutorial's battle operations to Lua as the class "BattleGuideManager", whose
 * "Instance" property hands scripts the singleton. Script arguments arrive as raw Lua values, and
 * a small reader local to each call checks and converts them one after another. The manager is
 * called once the reader reports that all of them were good. A bad argument writes one error line
 * and skips the call, and an operation with a result then returns a neutral value. Operations
 * without script arguments go straight to the manager.
 */
#include "battle/hud/guide/GuideLuaBinding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "battle/hud/guide/BattleGuideManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor {

namespace {

using engine::Vector2;
using engine::Vector3;
using Logic::Fight::BattleGuideManager;
using lua::Value;

// Reads one operation's arguments; the first bad one writes the error line and fails the rest.
class Args {
public:
    // One reader serves one call: nothing sets m_ok back to true, so a reused object would stay
    // failed and keep counting from the old position. The bindings create it on the stack and read
    // the arguments in script order.
    explicit Args(std::string_view op) : m_op(op) {}
    // Must be checked before the read values are used. A failed read yields 0, false or a zero
    // vector, which look the same as good input.
    bool ok() const { return m_ok; }

    // Accepts Lua numbers with no fractional part that fit 32 bits: 3.0 gives 3, while 1.5 and
    // 2147483648 are refused. Number has already advanced the position, so a failure found here
    // still names the right argument.
    std::int32_t Int(const Value& v) {
        const double d = Number(v, "an integer");
        if (!m_ok) {
            return 0;
        }
        // Both limits are exactly representable as double, so the comparison is precise at the
        // edges. The check has to come before the cast, because converting an out-of-range double
        // to an integer is undefined behaviour.
        if (std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max()) {
            // Fail returns void, so the comma operator supplies the return value in the same
            // statement.
            return Fail("an integer"), 0;
        }
        return static_cast<std::int32_t>(d);
    }
    // Narrowing loses precision but cannot overflow, because Number refuses magnitudes above the
    // largest float.
    float Float(const Value& v) { return static_cast<float>(Number(v, "a finite number")); }
    // Strict on type, unlike Lua's own truthiness: nil, 0 and 1 are all refused instead of being
    // read as false or true.
    bool Bool(const Value& v) {
        ++m_index;
        if (m_ok && v.GetType() != lua::Type::Boolean) {
            Fail("a boolean");
        }
        // Fail has cleared m_ok by now, so the short circuit keeps AsBool from being called on a
        // value that is not a boolean.
        return m_ok && v.AsBool();
    }
    // The binder's vector, or a table with x, y (and z) numbers.
    Vector3 Vec(const Value& v, bool withZ = true) {
        // Counted before the early return and before any check, so that the number in an error
        // line is the position of the argument being read.
        ++m_index;
        if (!m_ok) {
            return {};
        }
        Vector3 out{};
        if (v.GetType() == lua::Type::Userdata) {
            if (const Vector3* p = v.AsUserdata().As<Vector3>()) {
                // Copied out, so the result does not depend on how long the Lua object lives.
                out = *p;
            } else {
                return Fail("a vector"), Vector3{};
            }
        } else if (v.GetType() == lua::Type::Table) {
            const lua::Table t = v.AsTable();
            const Value x = t.Get("x"), y = t.Get("y"), z = t.Get("z");
            // A missing z is accepted and becomes 0, so {x=3, y=4} reads as (3, 4, 0). With withZ
            // false a z of the wrong type is ignored as well, but a numeric z is still copied and
            // must pass the finite check below.
            if (!x.IsNumber() || !y.IsNumber() || (withZ && !z.IsNumber() && !z.IsNil())) {
                return Fail("a vector"), Vector3{};
            }
            out = {static_cast<float>(x.AsNumber()), static_cast<float>(y.AsNumber()),
                   z.IsNumber() ? static_cast<float>(z.AsNumber()) : 0.0f};
        } else {
            return Fail("a vector"), Vector3{};
        }
        // Covers both sources. Without it a NaN component in a script's vector would go on into
        // positions and camera movement.
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
            return Fail("a finite vector"), Vector3{};
        }
        return out;
    }

private:
    // Shared by Int and Float; the caller passes the wording for the error line, so a string given
    // to Int is reported as "not an integer". IsNumber is tested first, so AsNumber runs on
    // numbers alone.
    double Number(const Value& v, const char* what) {
        ++m_index;
        if (!m_ok) {
            return 0.0;
        }
        // The magnitude limit, about 3.4e38, exists for Float's narrowing: 1e39 is a finite double
        // but has no float value. Int gets the same limit and then applies its own tighter range.
        if (!v.IsNumber() || !std::isfinite(v.AsNumber()) ||
            std::abs(v.AsNumber()) > static_cast<double>(std::numeric_limits<float>::max())) {
            return Fail(what), 0.0;
        }
        return v.AsNumber();
    }
    // Every caller checks m_ok first, so a call with several bad arguments logs the first one and
    // stays quiet about the rest.
    void Fail(const char* what) {
        m_ok = false;
        log::ErrorAt("BattleGuideManager." + std::string(m_op),
                     "argument " + std::to_string(m_index) + " is not " + what);
    }
    // Not owned: the text must outlive the reader. The bindings pass string literals, which
    // satisfies this.
    std::string_view m_op;
    // Position of the argument last read, starting at 1 and not counting the manager object
    // itself.
    int m_index = 0;
    bool m_ok = true;
};

using G = BattleGuideManager;

} // namespace

// Handlers take untyped values so that the type check and the error text stay in Args. A new
// operation should follow the same order: build the reader with the registered name, read every
// argument, test ok(), then call the manager.
void BindBattleGuideLua(lua::State& lua) {
    lua.Bind<G>("BattleGuideManager")
        .StaticProperty("Instance", [] { return &G::Instance(); })
        .Method("ResetTime", [](G& g) { g.ResetTime(); })
        .Method("LoadingFinish",
                [](G& g, const Value& id) {
                    Args a("LoadingFinish");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.LoadingFinish(v);
                    }
                })
        .Method("PauseTime",
                [](G& g, const Value& r) {
                    Args a("PauseTime");
                    const bool v = a.Bool(r);
                    if (a.ok()) {
                        g.PauseTime(v);
                    }
                })
        .Method("PauseGuideTime",
                [](G& g, const Value& r) {
                    Args a("PauseGuideTime");
                    const bool v = a.Bool(r);
                    if (a.ok()) {
                        g.PauseGuideTime(v);
                    }
                })
        .Method("ChangeCamera",
                [](G& g, const Value& r) {
                    Args a("ChangeCamera");
                    // Takes a number, not a boolean: a script passing true gets an error line and
                    // the camera mode is left alone.
                    const auto v = a.Int(r);
                    if (a.ok()) {
                        g.ChangeCamera(v);
                    }
                })
        .Method("GetPickShip",
                [](G& g, const Value& p) {
                    Args a("GetPickShip");
                    const Vector3 v = a.Vec(p);
                    // A bad position gives -1, and the manager is not asked.
                    return a.ok() ? g.GetPickShip(v) : -1;
                })
        .Method("DragShipMove",
                [](G& g, const Value& p) {
                    Args a("DragShipMove");
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.DragShipMove(v);
                    }
                })
        .Method("DragShipRotate",
                [](G& g, const Value& p) {
                    Args a("DragShipRotate");
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.DragShipRotate(v);
                    }
                })
        .Method("GetShipScreenPosition",
                [](G& g, const Value& id) {
                    Args a("GetShipScreenPosition");
                    const auto v = a.Int(id);
                    // The zero vector returned for a bad id is also a possible real answer, so a
                    // script can't tell the two apart by value; the error line is the sign.
                    return a.ok() ? g.GetShipScreenPosition(v) : Vector3{};
                })
        .Method("GetShipPosition",
                [](G& g, const Value& id) {
                    Args a("GetShipPosition");
                    const auto v = a.Int(id);
                    return a.ok() ? g.GetShipPosition(v) : Vector3{};
                })
        .Method("IsExistShip",
                [](G& g, const Value& id) {
                    Args a("IsExistShip");
                    const auto v = a.Int(id);
                    return a.ok() && g.IsExistShip(v);
                })
        .Method("IsExistCaptainShip", [](G& g) { return g.IsExistCaptainShip(); })
        .Method("GetShipPositionByIndex",
                [](G& g, const Value& id) {
                    Args a("GetShipPositionByIndex");
                    const auto v = a.Int(id);
                    return a.ok() ? g.GetShipPositionByIndex(v) : Vector3{};
                })
        .Method("ForceDragShipStart",
                [](G& g, const Value& id, const Value& p) {
                    Args a("ForceDragShipStart");
                    const auto t = a.Int(id);
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.ForceDragShipStart(t, v);
                    }
                })
        .Method("ForceDragingShip",
                [](G& g, const Value& id, const Value& p) {
                    Args a("ForceDragingShip");
                    const auto t = a.Int(id);
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.ForceDragingShip(t, v);
                    }
                })
        .Method("ForceDragShipEnd",
                [](G& g, const Value& id, const Value& p) {
                    Args a("ForceDragShipEnd");
                    const auto t = a.Int(id);
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.ForceDragShipEnd(t, v);
                    }
                })
        .Method("ForceDragShipLine",
                [](G& g, const Value& id, const Value& x, const Value& y) {
                    Args a("ForceDragShipLine");
                    const auto t = a.Int(id);
                    // Each value is read in its own initializer, which fixes the order. Reading
                    // inside the call's argument list would leave the order unspecified, and the
                    // reported positions could be wrong.
                    const float fx = a.Float(x), fy = a.Float(y);
                    if (a.ok()) {
                        g.ForceDragShipLine(t, fx, fy);
                    }
                })
        .Method("ForceShip",
                [](G& g, const Value& id) {
                    Args a("ForceShip");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.ForceShip(v);
                    }
                })
        .Method("ForceShipByIndex",
                [](G& g, const Value& id) {
                    Args a("ForceShipByIndex");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.ForceShipByIndex(v);
                    }
                })
        .Method("AnimationCamera",
                [](G& g, const Value& p) {
                    Args a("AnimationCamera");
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.AnimationCamera(v);
                    }
                })
        .Method("ForceCamera",
                [](G& g, const Value& p) {
                    Args a("ForceCamera");
                    const Vector3 v = a.Vec(p);
                    if (a.ok()) {
                        g.ForceCamera(v);
                    }
                })
        .Method("DragCamera",
                [](G& g, const Value& p) {
                    Args a("DragCamera");
                    // Passing false makes z optional in any form, since the drag uses just x and
                    // y.
                    const Vector3 v = a.Vec(p, false);
                    if (a.ok()) {
                        g.DragCamera(Vector2{v.x, v.y});
                    }
                })
        .Method("StartViewShip",
                [](G& g, const Value& id) {
                    Args a("StartViewShip");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.StartViewShip(v);
                    }
                })
        .Method("EndViewShip", [](G& g) { g.EndViewShip(); })
        // One name, two forms: the time is optional.
        .Method("FollowPosition",
                [](G& g, const Value& p, const Value& time) {
                    Args a("FollowPosition");
                    const Vector3 v = a.Vec(p);
                    // Nil selects the default of 0.5, so both script forms end in the two-argument
                    // overload. A time that is present but not a number is an error, not a reason
                    // to use the default.
                    const float t = time.IsNil() ? G::kFollowTime : a.Float(time);
                    if (a.ok()) {
                        g.FollowPosition(v, t);
                    }
                })
        .Method("FollowShip",
                [](G& g, const Value& id) {
                    Args a("FollowShip");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.FollowShip(v);
                    }
                })
        .Method("GetCameraAngle", [](G& g) { return g.GetCameraAngle(); })
        .Method("GameRetreat",
                [](G& g, const Value& n) {
                    Args a("GameRetreat");
                    const auto v = a.Int(n);
                    if (a.ok()) {
                        g.GameRetreat(v);
                    }
                })
        .Method("TrackSkill",
                [](G& g, const Value& id) -> engine::Transform* {
                    Args a("TrackSkill");
                    const auto v = a.Int(id);
                    // A bad id gives a null pointer, so the result has to be checked before use.
                    return a.ok() ? g.TrackSkill(v) : nullptr;
                })
        .Method("ForceTarget",
                [](G& g, const Value& id, const Value& target) {
                    Args a("ForceTarget");
                    const auto t = a.Int(id);
                    // For a call such as ForceTarget(7, "x") the first read takes position 1 and
                    // this one position 2, so the log says "argument 2 is not an integer" and no
                    // target is set.
                    const auto o = a.Int(target);
                    if (a.ok()) {
                        g.ForceTarget(t, o);
                    }
                })
        .Method("FollowShipFace",
                [](G& g, const Value& id, const Value& time) {
                    Args a("FollowShipFace");
                    const auto t = a.Int(id);
                    // Required here, unlike the time of FollowPosition: nil is refused. Zero and
                    // negative times pass, since the reader checks for a finite number and not for
                    // sign.
                    const float d = a.Float(time);
                    if (a.ok()) {
                        g.FollowShipFace(t, d);
                    }
                })
        .Method("ShowBattleUI",
                [](G& g, const Value& r) {
                    Args a("ShowBattleUI");
                    const bool v = a.Bool(r);
                    if (a.ok()) {
                        g.ShowBattleUI(v);
                    }
                })
        .Method("GetOverPlayingTime", [](G& g) { return g.GetOverPlayingTime(); })
        .Method("ActiveSkillPlane",
                [](G& g, const Value& r) {
                    Args a("ActiveSkillPlane");
                    const bool v = a.Bool(r);
                    if (a.ok()) {
                        g.ActiveSkillPlane(v);
                    }
                })
        .Method("ForceShipAnimation",
                [](G& g, const Value& id) {
                    Args a("ForceShipAnimation");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.ForceShipAnimation(v);
                    }
                })
        .Method("ForceConvergeShip",
                [](G& g, const Value& id) {
                    Args a("ForceConvergeShip");
                    const auto v = a.Int(id);
                    if (a.ok()) {
                        g.ForceConvergeShip(v);
                    }
                })
        .Method("ConvertToUIPos",
                [](G& g, const Value& x, const Value& y, const Value& z) {
                    Args a("ConvertToUIPos");
                    const float fx = a.Float(x), fy = a.Float(y), fz = a.Float(z);
                    return a.ok() ? g.ConvertToUIPos(fx, fy, fz) : Vector3{};
                })
        .Method("RangeReleaseSkill", [](G& g, const Value& id, const Value& x, const Value& y, const Value& z) {
            Args a("RangeReleaseSkill");
            const auto t = a.Int(id);
            // With (5, 1, "a", 2) the id and x read well, y fails as argument 3, and z returns 0
            // without a second error line. The release is then skipped entirely, so no skill goes
            // off at a half-read point.
            const float fx = a.Float(x), fy = a.Float(y), fz = a.Float(z);
            if (a.ok()) {
                g.RangeReleaseSkill(t, fx, fy, fz);
            }
        });
}

} // namespace vor
