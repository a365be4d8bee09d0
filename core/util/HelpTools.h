#pragma once
// Small helpers over scene objects, maths, text and time that the battle, the battle
// screen and the map views share.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor::engine {
class Component;
class GameObject;
class Transform;
} // namespace vor::engine

namespace vor::Common {

class HelpTools {
public:
    using GameObject = engine::GameObject;
    using Transform = engine::Transform;
    using Vector3 = engine::Vector3;
    // Called with the hits of a ray cast and their count (the Lua function of the scripts).
    using RaycastCallback = std::function<void(const std::vector<engine::RaycastHit>&, int)>;
    // Sets the camera name of an object's billboard and answers whether it had one. The
    // billboard belongs to the map views, which install this when they start.
    using BillBoardSetter = std::function<bool(GameObject*, std::string_view)>;

    // The interface toolkit tracks an active touch and the first one is over an element.
    static bool IsOverUI();
    static void SetBillBoard(GameObject* go, std::string_view cameraName);
    static void SetBillBoardSetter(BillBoardSetter setter);
    // One critically damped step over this frame's time, from zero velocity.
    static float MathSmoothDamp(float current, float target, float smooth);
    static float Vector3Distance(Vector3 a, Vector3 b);
    static Vector3 Vector3Sub(Vector3 a, Vector3 b);
    static void RaycastAll(const engine::Ray& ray, const RaycastCallback& func);
    // "1, -2,3" -> {1, -2, 3}; a part that is not an integer logs an error and gives an
    // empty list.
    static std::vector<int32_t> ToIntList(std::string_view text);
    // Milliseconds since 1970-01-01 UTC (times 100 with `flag`), rounded half to even.
    static int64_t GetTimeVal(bool flag);
    // The localised name of ship class 1..10; empty for any other type.
    static std::string SpaceshipTypeToString(int type);
    // Appends every descendant named `name`, depth first, a node before its descendants.
    static void FindTransforms(Transform* t, std::string_view name, std::vector<engine::Ref<Transform>>& list);
    // Adds the toolkit's panel when `name` is "UIPanel"; nullptr for any other name.
    static engine::Component* AddComponent(GameObject* go, std::string_view name);
    // Only from the packaged resources: instantiated under `parent`, reset and named.
    static GameObject* CreateGameObject(std::string_view path, std::string_view name, Transform* parent,
                                        bool isFromResources);
    static void ResetGameObject(GameObject* go, std::string_view name, Transform* parent);
};

} // namespace vor::Common
