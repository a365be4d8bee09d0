#pragma once
// Transform setters with plain numbers (the Lua scripts reach them under this name). Every
// operation takes a transform or a scene object (whose transform is used).

namespace vor::engine {
class GameObject;
class Transform;
} // namespace vor::engine

namespace vor {

class TransformUtil {
public:
    using Transform = engine::Transform;
    using GameObject = engine::GameObject;

    static void SetLocalPos(Transform* t, float x, float y, float z);
    static void SetLocalPos(GameObject* go, float x, float y, float z);
    // Local Euler angles in degrees.
    static void SetLocalRotation(Transform* t, float x, float y, float z);
    static void SetLocalRotation(GameObject* go, float x, float y, float z);
    static void SetLocalScale(Transform* t, float x, float y, float z);
    static void SetLocalScale(GameObject* go, float x, float y, float z);
    static void SetWorldPos(Transform* t, float x, float y, float z);
    static void SetWorldPos(GameObject* go, float x, float y, float z);
    // Copies the source's local position and scale, not its rotation.
    static void CloneAttribute(GameObject* target, GameObject* source);
    static void CloneAttribute(GameObject* target, Transform* source);
    // Local position 0, rotation 0, scale 1.
    static void InitAttribute(Transform* t);
    static void InitAttribute(GameObject* go);
    // Re-parents keeping the world position.
    static void SetParent(Transform* child, Transform* parent);
    static void SetParent(Transform* child, GameObject* parent);
    static void SetParent(GameObject* child, Transform* parent);
    static void SetParent(GameObject* child, GameObject* parent);
    // The local point (x, y, z) of t in world space.
    static void TransformPoint(Transform* t, float x, float y, float z, float& ox, float& oy, float& oz);
    static void TransformPoint(GameObject* go, float x, float y, float z, float& ox, float& oy, float& oz);
};

} // namespace vor
