/*
 * Publishes the engine quaternion and the AR manager to Lua in one registration pass: each chained
 * call adds one name, and the function behind it runs only when a script uses that name. Most
 * entries point straight at member functions of the manager. Lambdas stand in where the script
 * needs a different signature, as for an optional argument, an overload or an enum. State goes out
 * through getters alone, so scripts change it only by calling the operations.
 */
#include "ar/ARLuaBinding.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ar/RVARkitManager.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/lua/CheckedArgs.h"

namespace vor {

namespace {

using M = RVARkitManager;
using Names = std::optional<std::vector<std::string>>;

// Turns an absent list into an empty span, so the manager sees no difference between no list and a
// list without names. The span only borrows the strings: it points into the vector inside the
// optional, which has to outlive it. In IsOpenDetecting below, the argument lives until the call
// has returned.
std::span<const std::string> NamesOf(const Names& names) {
    return names ? std::span<const std::string>(*names) : std::span<const std::string>();
}

} // namespace

void BindARLua(lua::State& lua) {
    using engine::Quaternion;
    lua.Bind<Quaternion>("Quaternion")
        .Property("x", [](const Quaternion& q) { return q.x; })
        .Property("y", [](const Quaternion& q) { return q.y; })
        .Property("z", [](const Quaternion& q) { return q.z; })
        .Property("w", [](const Quaternion& q) { return q.w; });

    // The quoted names are what scripts look up. Renaming a C++ member leaves scripts working,
    // while changing a string breaks each script that uses it. The getters for the three AR enums
    // cast to int, so scripts compare plain numbers and renumbering an enum changes what they see.
    lua::CheckedClass<M>(lua, "RVARkitManager")
        // session
        .Method("ResetAR", &M::ResetAR)
        .Method("PureMode", &M::PureMode)
        .Method("IsOpenImage", &M::IsOpenImage)
        .Method("SetScale", &M::SetScale)
        .Method("ResetScale", &M::ResetScale)
        .Method("SetSceneScale", &M::SetSceneScale)
        .Method("IsOpenTrhoughDoor", &M::IsOpenTrhoughDoor)
        .Method("IsOpenSimulationPlane", &M::IsOpenSimulationPlane)
        .Method("GetSimulationPlanePostion", &M::GetSimulationPlanePostion)
        .Method("GetSimulationPlaneRotation", &M::GetSimulationPlaneRotation)
        .Method("CheckSimulationInit", &M::CheckSimulationInit)
        .Method("CheckSessionInit", &M::CheckSessionInit)
        // With a position: the answer of the positioned form; without: the origin moves to the
        // AR camera and the answer is nil.
        .Method("SetWorldOrigin",
                [](M& m, std::optional<engine::Vector3> position) -> std::optional<int> {
                    // One Lua name covers two C++ overloads, told apart by whether a position
                    // came. The test also guards the dereference below, which is undefined for an
                    // empty optional.
                    if (!position) {
                        m.SetWorldOrigin();
                        return std::nullopt;
                    }
                    return m.SetWorldOrigin(*position);
                })
        .Method("ToggleRelocalization", &M::ToggleRelocalization)
        .Method("IsOpenScan", &M::IsOpenScan)
        .Method("IsOpenMeshScan", &M::IsOpenMeshScan)
        .Method("IsOpenARkitHit", &M::IsOpenARkitHit)
        .Method("CheckJurisdiction", &M::CheckJurisdiction)
        .Method("DeleAR", &M::DeleAR)
        .Static("GetARState", &M::GetARState)
        // support queries
        .Static("CheckIsSupportAR", &M::CheckIsSupportAR)
        .Static("IsSuportAR1", &M::IsSuportAR1)
        .Static("IsSuportAR15", &M::IsSuportAR15)
        .Static("IsSuportAR2", &M::IsSuportAR2)
        // world maps; a script holds names, the received map bytes stay with the C++ side
        .Method("SaveLocalworldMap", &M::SaveLocalworldMap)
        .Method("LoadARWorldMap", [](M& m, std::string_view name) { return m.LoadARWorldMap(name); })
        .Method("GetARWorldMap", &M::GetARWorldMap)
        // planes
        .Method("IsExistPlane", &M::IsExistPlane)
        .Method("GetVector", &M::GetVector)
        .Method("GetRotation", &M::GetRotation)
        // capture
        .Method("IsOpenScanObject", &M::IsOpenScanObject)
        .Method("CreatedARReferenceObject", &M::CreatedARReferenceObject)
        .Method("SaveObjectScan", &M::SaveObjectScan)
        .Method("IsOpenDetecting", [](M& m, bool on, const Names& names) { m.IsOpenDetecting(on, NamesOf(names)); })
        .Method("Photographer", &M::Photographer)
        .Static("Log", &M::Log)
        .Static("LogWarning", &M::LogWarning)
        .Static("LogError", &M::LogError)
        // state
        .Property("ARstate", [](const M& m) { return static_cast<int>(m.ARstate); })
        .Property("ARreason", [](const M& m) { return static_cast<int>(m.ARreason); })
        .Property("ARmappingstatus", [](const M& m) { return static_cast<int>(m.ARmappingstatus); })
        .Property("SquareInit", [](const M& m) { return m.SquareInit; })
        .Property("WorldMapName", [](const M& m) { return m.WorldMapName; })
        .Property("mPath1", [](const M& m) { return m.mPath1; })
        .StaticProperty("ARkitState", [] { return M::ARkitState; });
}

} // namespace vor
