// The engine's lifecycle machinery: waking, enabling, activation passes, destruction and
// the moves of objects between parents and scenes.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine::detail {

// Must be called from inside a catch block: the bare throw below raises the current exception
// again to learn its type, and with none in flight it would end the program. An exception "bad
// index" from "Ship" is logged as "uncaught exception in 'Ship': bad index".
void LogEscapedException(const char* where, const Object* owner) {
    std::string reason = "uncaught exception";
    if (owner) {
        reason += " in '" + owner->name() + "'";
    }
    try {
        throw;
    } catch (const std::exception& e) {
        reason += ": ";
        reason += e.what();
    } catch (...) {
        reason += " of an unknown type";
    }
    log::ErrorAt(where, reason);
}

namespace {
// The slot `b` holds in a pass's list, or -1 when it is not listed there.
int32_t ListedSlot(const State& s, MonoBehaviour* b, std::size_t pass) {
    const int32_t slot = Access::PassSlot(b, pass);
    const auto& list = s.passes[pass];
    // The stored slot is only a hint. It counts when it lies inside the list and the entry there
    // is still `b`.
    return slot >= 0 && static_cast<std::size_t>(slot) < list.size() && list[slot] == b ? slot : -1;
}
} // namespace

void RegisterBehaviour(MonoBehaviour* b) {
    auto& s = S();
    // A counter that only grows here, so behaviours registered later get higher numbers.
    Access::Order(b) = s.nextBehaviourOrder++;
    for (std::size_t pass = 0; pass < s.passes.size(); ++pass) {
        if (Access::InPass(b, pass)) {
            // The slot is the list size before the push: with five entries, `b` gets slot 5.
            // passes and passRuns must grow together, since one slot indexes both.
            Access::PassSlot(b, pass) = static_cast<int32_t>(s.passes[pass].size());
            s.passes[pass].push_back(b);
            s.passRuns[pass].push_back(Access::Runs(b) ? 1 : 0);
        }
    }
}

void UnregisterBehaviour(MonoBehaviour* b) {
    auto& s = S();
    for (std::size_t pass = 0; pass < s.passes.size(); ++pass) {
        if (const int32_t slot = ListedSlot(s, b, pass); slot >= 0) {
            // The entry is emptied, not erased, so the slots stored in other behaviours stay right
            // and a walk by index is not shifted. Readers of the list must therefore skip nulls.
            s.passes[pass][static_cast<std::size_t>(slot)] = nullptr;
            s.passRuns[pass][static_cast<std::size_t>(slot)] = 0;
            s.behaviourHoles = true;
        }
        Access::PassSlot(b, pass) = -1;
    }
}

void DispatchApplicationQuit() {
    // A snapshot: a quit handler may destroy objects or add behaviours.
    std::vector<Ref<MonoBehaviour>> live;
    for (MonoBehaviour* b : S().passes[kApplicationQuitList]) {
        if (b && Access::Live(b)) {
            live.emplace_back(b);
        }
    }
    for (const Ref<MonoBehaviour>& ref : live) {
        // Checked again, because an earlier handler may have destroyed or disabled this behaviour
        // since the snapshot.
        if (MonoBehaviour* b = ref.get(); b && Access::Live(b)) {
            Access::RunApplicationQuit(b);
        }
    }
}

// Runs Awake once, then OnEnable if the behaviour may be live, then queues Start. Each flag is set
// before its callback, so a nested call made from inside Awake or OnEnable does not run the same
// callback twice.
void Access::WakeAndEnable(MonoBehaviour* b) {
    Ref<MonoBehaviour> ref(b);
    if (!b->m_awoken) {
        b->m_awoken = true;
        Guarded("MonoBehaviour.Awake", b, [b] { b->Awake(); });
        if (!ref) {
            return;
        }
    }
    GameObject* go = b->gameObject();
    // Tested after Awake, which may have disabled the behaviour, deactivated its object or begun
    // its destruction. A disabled behaviour is thus awake but not live.
    if (b->m_live || !b->enabled() || !go || !go->activeInHierarchy() || b->m_dying || go->m_dying) {
        return;
    }
    b->m_live = true;
    NoteRuns(b);
    Guarded("MonoBehaviour.OnEnable", b, [b] { b->OnEnable(); });
    // Start is not run here, only queued. m_startQueued keeps a behaviour that is switched off and
    // on again before its Start from being queued twice.
    if (ref && !b->m_started && !b->m_startQueued) {
        b->m_startQueued = true;
        S().pendingStart.push_back(ref);
    }
}

// Copies Runs(b) into the flag beside each of its list entries. Call it after changing m_live or
// m_started, or the passes would keep the old answer.
void Access::NoteRuns(MonoBehaviour* b) {
    auto& s = S();
    const uint8_t runs = Runs(b) ? 1 : 0;
    for (std::size_t pass = 0; pass < s.passes.size(); ++pass) {
        if (const int32_t slot = ListedSlot(s, b, pass); slot >= 0) {
            s.passRuns[pass][static_cast<std::size_t>(slot)] = runs;
        }
    }
}

void Access::Disable(MonoBehaviour* b) {
    if (!b->m_live) {
        return;
    }
    // Cleared before the callback, so a nested Disable returns at once and each OnEnable is
    // matched by at most one OnDisable.
    b->m_live = false;
    NoteRuns(b);
    Guarded("MonoBehaviour.OnDisable", b, [b] { b->OnDisable(); });
}

void Access::RunStart(MonoBehaviour* b) {
    // Cleared even when Start is skipped; otherwise the next OnEnable would see it as still queued
    // and Start would never run.
    b->m_startQueued = false;
    if (b->m_started || !b->m_live) {
        return; // queued again by its next OnEnable
    }
    b->m_started = true;
    NoteRuns(b);
    Guarded("MonoBehaviour.Start", b, [b] { b->Start(); });
}

// Only updates flags and runs no callbacks; SyncTree does that afterwards. With an inactive
// parent, a child whose m_activeSelf turns true still computes false, equals its old value and
// stops here.
void Access::RefreshActive(GameObject* go) {
    bool parentActive = go->m_parent ? go->m_parent->m_activeInHierarchy : true;
    bool value = go->m_activeSelf && parentActive;
    if (value == go->m_activeInHierarchy) {
        return; // the subtree below is unchanged too
    }
    go->m_activeInHierarchy = value;
    for (auto& child : go->m_children) {
        RefreshActive(child.get());
    }
}

void Access::SyncTree(GameObject* go) {
    if (!go) {
        return;
    }
    if (S().wakeSuspended > 0) {
        // Recording the top object is enough here; its children are not listed one by one.
        S().builtWhileSuspended.emplace_back(go);
        return;
    }
    Ref<GameObject> self(go);
    SyncObject(go);
    // `self` is tested before `go` is read, since callbacks may have freed it. The size is read
    // again each time, so children added at the end during the walk are visited too.
    for (std::size_t i = 0; self && i < go->m_children.size(); ++i) {
        SyncTree(go->m_children[i].get());
    }
}

void Access::SyncObject(GameObject* go) {
    if (!go) {
        return;
    }
    if (S().wakeSuspended > 0) {
        S().builtWhileSuspended.emplace_back(go);
        return;
    }
    Ref<GameObject> self(go);
    // Indices, re-checked after every call: the calls may add or remove anything.
    for (std::size_t i = 0; self && i < go->m_components.size(); ++i) {
        MonoBehaviour* b = AsMono(go->m_components[i].get());
        if (!b || b->m_dying) {
            continue;
        }
        if (go->m_activeInHierarchy && !go->m_dying) {
            // A disabled behaviour on an active object passes this test once, for its Awake; after
            // that it is picked up only when enabled and not yet live.
            if (!b->m_awoken || (b->enabled() && !b->m_live)) {
                WakeAndEnable(b);
            }
        } else {
            if (b->m_live) {
                Disable(b);
            }
            NoteDeactivated(b); // a disabled behaviour's routines end with its object too
        }
    }
}

namespace {

// Marks the whole subtree before any callback runs. From then on WakeAndEnable refuses its
// behaviours, and a nested destroy of any object in it returns early.
void MarkDying(GameObject* go) {
    Access::Dying(go) = true;
    for (auto& child : Access::Children(go)) {
        MarkDying(child.get());
    }
}

// Visits an object's own behaviours before those of its children. `fn` may destroy things, so the
// Ref is checked before each access to the lists.
template <class Fn> void ForEachBehaviour(GameObject* go, Fn&& fn) {
    Ref<GameObject> self(go);
    auto& components = Access::Components(go);
    for (std::size_t i = 0; self && i < components.size(); ++i) {
        if (MonoBehaviour* b = Access::AsMono(components[i].get())) {
            fn(b);
        }
    }
    auto& children = Access::Children(go);
    for (std::size_t i = 0; self && i < children.size(); ++i) {
        ForEachBehaviour(children[i].get(), fn);
    }
}

} // namespace

void Access::DestroyGameObjectNow(GameObject* go) {
    if (go->m_dying) {
        return;
    }
    Ref<GameObject> self(go);
    MarkDying(go);
    // Everything below is disabled first, then told it is destroyed, then freed.
    ForEachBehaviour(go, [](MonoBehaviour* b) { Disable(b); });
    ForEachBehaviour(go, [](MonoBehaviour* b) {
        if (b->m_awoken && !b->m_dying) {
            b->m_dying = true;
            Guarded("MonoBehaviour.OnDestroy", b, [b] { b->OnDestroy(); });
        }
    });
    if (self) {
        // Detach hands over ownership, and reset then frees the object, its children and its
        // components. If a callback already freed it, `self` is empty and this is skipped.
        Detach(go).reset();
    }
}

void Access::DestroyComponentNow(Component* c) {
    if (c->m_dying) {
        return;
    }
    GameObject* go = c->gameObject();
    Ref<Component> self(c);
    if (MonoBehaviour* b = AsMono(c)) {
        Disable(b);
        if (self && b->m_awoken) {
            b->m_dying = true;
            Guarded("MonoBehaviour.OnDestroy", b, [b] { b->OnDestroy(); });
        }
    }
    c->m_dying = true;
    if (!self || !go) {
        return;
    }
    auto& list = go->m_components;
    // Looked up only now, because OnDisable and OnDestroy may have added or removed components and
    // moved this one.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list and the version changed before it is freed, so its destructor
        // cannot reach it through GetComponent.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        go->ComponentsChanged();
        owned.reset();
    }
}

namespace {
// Run-time objects handed to the engine (Object::Adopt), freed when destroyed.
std::unordered_map<const Object*, std::unique_ptr<Object>>& Adopted() {
    static std::unordered_map<const Object*, std::unique_ptr<Object>> adopted;
    return adopted;
}
// Registers the hook during static initialization; the comma expression only gives the constant a
// value to hold.
[[maybe_unused]] const bool g_adoptedReset = (Engine::AddResetHook([] { Adopted().clear(); }), true);
} // namespace

void AdoptOwned(std::unique_ptr<Object> obj) {
    if (obj) {
        // Read before the move: the order in which arguments are evaluated is not fixed, so
        // calling obj.get() inside emplace could yield null.
        const Object* key = obj.get();
        Adopted().emplace(key, std::move(obj));
    }
}

void Access::DestroyNow(Object* obj) {
    if (!obj || obj->m_dying) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        (void)t;
        log::ErrorAt("Object.Destroy", "a Transform cannot be destroyed; destroy its GameObject instead");
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
    } else if (auto it = Adopted().find(obj); it != Adopted().end()) {
        obj->m_dying = true;
        // Moved out so that the map entry is gone before the object is freed at the end of this
        // block.
        std::unique_ptr<Object> owned = std::move(it->second);
        Adopted().erase(it);
    } else {
        log::ErrorAt("Object.Destroy", "objects of this kind are not owned by a scene");
    }
}

// The list that owns `go`: its parent's children, or its scene's roots. For a root, m_scene must
// name a scene that FindScene can find.
ObjectList& Access::Siblings(GameObject* go) {
    if (go->m_parent) {
        return go->m_parent->m_children;
    }
    SceneData* scene = FindScene(go->m_scene);
    return scene->roots;
}

// Takes `go` out of its owning list and returns the ownership, so dropping the result destroys the
// object. The others keep their order. m_scene stays as it was until the object is attached again.
std::unique_ptr<GameObject> Access::Detach(GameObject* go) {
    auto& list = Siblings(go);
    // From both ends in turn: what leaves a long list is mostly what joined it last (a pooled
    // instance handed out again) or first (the oldest of a scene's short-lived roots).
    auto it = list.end();
    // With five entries the order of checks is 4, 0, 3, 1, 2; the second test is skipped once both
    // ends meet.
    for (std::size_t front = 0, back = list.size(); front < back; ++front) {
        if (list[--back].get() == go) {
            it = list.begin() + static_cast<std::ptrdiff_t>(back);
            break;
        }
        if (front < back && list[front].get() == go) {
            it = list.begin() + static_cast<std::ptrdiff_t>(front);
            break;
        }
    }
    std::unique_ptr<GameObject> owned;
    if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
    }
    go->m_parent = nullptr;
    go->transform()->Relinked();
    return owned;
}

void Access::SetSceneOfTree(GameObject* go, int scene) {
    go->m_scene = scene;
    for (auto& child : go->m_children) {
        SetSceneOfTree(child.get(), scene);
    }
}

void Access::AttachUnder(std::unique_ptr<GameObject> go, GameObject* parent) {
    GameObject* raw = go.get();
    raw->m_parent = parent;
    raw->transform()->Relinked();
    // A moved object may come from another scene, so all of its descendants take the new handle as
    // well.
    SetSceneOfTree(raw, parent->m_scene);
    parent->m_children.push_back(std::move(go));
}

void Access::AttachRoot(std::unique_ptr<GameObject> go, SceneData* scene) {
    GameObject* raw = go.get();
    raw->m_parent = nullptr;
    raw->transform()->Relinked();
    SetSceneOfTree(raw, scene->handle);
    scene->roots.push_back(std::move(go));
}

GameObject* Access::NewGameObject(std::string_view name) {
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* go = owned.get();
    std::unique_ptr<Transform> transform(new Transform());
    // The Transform is linked by hand, without AttachComponent, and must be in place before
    // AttachRoot, which calls transform()->Relinked(). Being pushed into an empty list makes it
    // the first component.
    go->m_transform = transform.get();
    transform->m_gameObject = go;
    go->m_components.push_back(std::move(transform));
    go->ComponentsChanged();
    AttachRoot(std::move(owned), CreationScene());
    if (S().wakeSuspended > 0) {
        S().builtWhileSuspended.emplace_back(go);
    }
    return go;
}

} // namespace vor::engine::detail
