#pragma once
// Map::Galaxy: a star system object of a map. Lua gives it its placement, orbit and spin
// speeds, ids and look; it orbits its parent and tells Lua when it is destroyed.

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Value.h"

namespace vor::Map {

class Galaxy : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> gray;
    bool m_isApply = false;
    float m_orbitSpeed = 0.0f;
    float m_rotarySpeed = 0.0f;
    lua::Function callBackDelFun;

    void SetCallDelFun(lua::Function luaFuc) { callBackDelFun = std::move(luaFuc); }
    void ApplyActive(bool active);
    void ApplyTransform(float x, float z, float size, engine::Transform* parent);
    void ApplySpeed(float orbitSpeed, float rotarySpeed);
    void ApplyId(int index, int starId);
    void ApplyComponent(engine::Camera* tgtCamera);
    void ApplyNormal(bool active);
    void ApplyGray(bool active);
    void ApplyMove(bool move) { m_isApply = move; }
    engine::Vector3 Position() const;
    engine::Transform* Transform() const { return m_trans.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> m_trans;
};

} // namespace vor::Map
