#include "platform/engine/core/Object.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/engine/core/EngineState.h"
#include "platform/engine/core/ObjectState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {
// Made on first use and never destroyed: objects in static storage elsewhere (the drawing
// pools' materials) may be made before this file's statics and destroyed after them.
std::vector<uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<uint32_t>();
    return *slots;
}
int32_t g_nextInstanceId = 1;

// Names too long to sit inside the string itself ("Bullet_Slug_Heavy(Clone)") keep their buffers
// when their object goes, and a named object made later (a pooled instance made again after a
// trim) starts with one of them, so its name, and the one an instance is given after it is
// built, cost no allocation. A bounded stack, made on first use and never destroyed (see above).
class SpareNames {
public:
    static SpareNames& Instance() {
        static auto* spare = new SpareNames();
        return *spare;
    }
    void Keep(std::string& name) {
        if (name.capacity() > kInline && m_count < m_names.size()) {
            name.clear();
            m_names[m_count++] = std::move(name);
        }
    }
    // `to` (empty) := `name`, in a kept buffer when there is one.
    void Give(std::string& to, std::string_view name) {
        if (m_count > 0) {
            to = std::move(m_names[--m_count]);
        }
        to.assign(name);
    }

private:
    static constexpr std::size_t kInline = 15; // what a string holds without a buffer of its own
    std::array<std::string, 64> m_names;
    std::size_t m_count = 0;
};
} // namespace

Object::Object() : Object("") {}

Object::Object(std::string_view name) : m_instanceId(g_nextInstanceId++) {
    // Components (made nameless) have their object's name and never need a buffer.
    if (!name.empty()) {
        SpareNames::Instance().Give(m_name, name);
    }
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(detail::g_slots.size());
        detail::g_slots.push_back({});
    }
    detail::Slot& slot = detail::g_slots[index];
    slot.object = this;
    m_handle = {index, slot.generation};
}

Object::~Object() {
    SpareNames::Instance().Keep(m_name);
    detail::Slot& slot = detail::g_slots[m_handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    FreeSlots().push_back(m_handle.index);
}

namespace detail {
void AdoptOwned(std::unique_ptr<Object> obj); // Lifecycle.cpp
} // namespace detail

void Object::AdoptObject(std::unique_ptr<Object> obj) {
    detail::AdoptOwned(std::move(obj));
}

void Object::Destroy(Object* obj, float t) {
    if (!obj) {
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        log::ErrorAt("Object.Destroy", "a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    auto& s = detail::S();
    if (!s.isPlaying) {
        detail::Access::DestroyNow(obj);
        return;
    }
    if (t > 0.0f) {
        s.delayed.push_back({Ref<Object>(obj), s.time + static_cast<double>(t)});
        return;
    }
    if (obj->m_destroyQueued || obj->m_dying) {
        return;
    }
    obj->m_destroyQueued = true;
    s.destroyQueue.push_back(Ref<Object>(obj));
}

bool BeingDestroyed(const Object* object) {
    return object != nullptr && detail::Access::Dying(const_cast<Object*>(object));
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) {
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        log::ErrorAt("Object.DestroyImmediate", "a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    detail::Access::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) {
            go = c->gameObject();
        }
    }
    if (!go) {
        log::ErrorAt("Object.DontDestroyOnLoad", "the object is not a scene object");
        return;
    }
    if (go->transform()->parent()) {
        log::WarningAt("Object.DontDestroyOnLoad", "only works for root objects: '" + go->name() + "'");
        return;
    }
    detail::SceneData* target = detail::DontDestroyScene();
    if (go->scene().handle == target->handle) {
        return;
    }
    detail::Access::AttachRoot(detail::Access::Detach(go), target);
}

bool Object::IsFindable(const Object* obj, bool includeInactive) {
    const GameObject* go = dynamic_cast<const GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<const Component*>(obj)) {
            go = c->gameObject();
            if (!includeInactive) {
                if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled()) {
                    return false;
                }
            }
        }
    }
    if (!go || obj->m_dying) {
        return false;
    }
    return includeInactive || go->activeInHierarchy();
}

namespace detail {
void ResetSlotOrder() {
    std::sort(FreeSlots().begin(), FreeSlots().end(), std::greater<>());
}

void ForEachLiveObject(const std::function<bool(Object*)>& fn) {
    for (std::size_t i = 0; i < g_slots.size(); ++i) {
        if (Object* o = g_slots[i].object) {
            if (!fn(o)) {
                return;
            }
        }
    }
}
} // namespace detail

} // namespace vor::engine
