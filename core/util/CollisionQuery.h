#pragma once
// Contact flags of a scene object: whether a trigger contact and whether a collision
// contact is on. Every object's flags component is found through one registry.

#include <cstdint>
#include <unordered_map>

#include "platform/engine/core/Component.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class CollisionQuery : public engine::MonoBehaviour, public engine::ContactReceiver {
public:
    // The object's registered flags, added (and registered) when it has none.
    static CollisionQuery* Query(engine::GameObject* go);

    bool IsTriger() const { return m_triggers > 0; }
    bool IsCollision() const { return m_collisions > 0; }
    bool IsTriggerOrCollision() const { return IsTriger() || IsCollision(); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // By the instance id of the scene object.
    static std::unordered_map<int32_t, engine::Ref<CollisionQuery>>& sDict();

    // Contacts on now; a flag stays set while any of them lasts.
    int m_triggers = 0;
    int m_collisions = 0;
};

} // namespace vor
