#include "core/util/CollisionQuery.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

std::unordered_map<int32_t, engine::Ref<CollisionQuery>>& CollisionQuery::sDict() {
    VOR_HOOK(&CollisionQuery::sDict);
    static std::unordered_map<int32_t, engine::Ref<CollisionQuery>> dict;
    return dict;
}

CollisionQuery* CollisionQuery::Query(engine::GameObject* go) {
    VOR_HOOK(&CollisionQuery::Query, go);
    VOR_FAIL_NULL_V(go, nullptr);
    auto& dict = sDict();
    if (auto it = dict.find(go->GetInstanceID()); it != dict.end()) {
        if (CollisionQuery* query = it->second.get()) {
            return query;
        }
        dict.erase(it);
    }
    return go->AddComponent<CollisionQuery>(); // registers itself as it wakes
}

void CollisionQuery::Awake() {
    VOR_HOOK(&CollisionQuery::Awake, this);
    sDict()[gameObject()->GetInstanceID()] = engine::Ref<CollisionQuery>(this);
}

void CollisionQuery::OnDestroy() {
    VOR_HOOK(&CollisionQuery::OnDestroy, this);
    auto& dict = sDict();
    // Another flags component may have taken the object's entry since.
    if (auto it = dict.find(gameObject()->GetInstanceID()); it != dict.end() && it->second.get() == this) {
        dict.erase(it);
    }
}

void CollisionQuery::OnCollisionEnter(const engine::Collision& collision) {
    VOR_HOOK(&CollisionQuery::OnCollisionEnter, this, collision);
    ++m_collisions;
}

void CollisionQuery::OnCollisionExit(const engine::Collision& collision) {
    VOR_HOOK(&CollisionQuery::OnCollisionExit, this, collision);
    if (m_collisions > 0) {
        --m_collisions;
    }
}

void CollisionQuery::OnTriggerEnter(engine::Collider* other) {
    VOR_HOOK(&CollisionQuery::OnTriggerEnter, this, other);
    ++m_triggers;
}

void CollisionQuery::OnTriggerExit(engine::Collider* other) {
    VOR_HOOK(&CollisionQuery::OnTriggerExit, this, other);
    if (m_triggers > 0) {
        --m_triggers;
    }
}

} // namespace vor
