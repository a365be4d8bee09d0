/*
 * Maps type names to component kinds, so that text data can add components to an object and set
 * their fields. The kinds live in one map, filled with the engine's own on first use; Add, Find
 * and FindByType see to that before touching it, and ForEachKindOf relies on calling FindByType
 * first. Field values go through the AssignField overloads, which convert a FieldValue or answer
 * false and leave the target as it was. A kind found by name supplies the factory that adds a
 * component, or the type test that picks components out of a hierarchy.
 */
#include "platform/engine/assets/ComponentRegistry.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Video.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/log/Log.h"

namespace vor::engine {
namespace detail {

// Only a real bool is taken: a number such as 1 arrives as a double and is refused, with out left
// unchanged.
bool AssignField(bool& out, const FieldValue& v) {
    const bool* b = std::get_if<bool>(&v);
    if (b != nullptr) {
        out = *b;
    }
    return b != nullptr;
}

bool AssignField(double& out, const FieldValue& v) {
    const double* d = std::get_if<double>(&v);
    if (d != nullptr) {
        out = *d;
    }
    return d != nullptr;
}

namespace {
// The range is checked before the cast because converting a double beyond float's range is
// undefined. 1e39 is refused, since the largest float is about 3.4e38, and so are NaN and the
// infinities. A value such as 0.1 is accepted and merely loses precision.
bool AssignNumber(float& out, double d) {
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}
} // namespace

bool AssignField(float& out, const FieldValue& v) {
    const double* d = std::get_if<double>(&v);
    return d != nullptr && AssignNumber(out, *d);
}

bool AssignField(std::string& out, const FieldValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    if (s != nullptr) {
        out = *s;
    }
    return s != nullptr;
}

namespace {
// The list as floats when it has between `minCount` and `maxCount` finite values.
bool Floats(const FieldValue& v, std::size_t minCount, std::size_t maxCount, float (&out)[4]) {
    const auto* list = std::get_if<std::vector<double>>(&v);
    if (list == nullptr || list->size() < minCount || list->size() > maxCount) {
        return false;
    }
    // A bad number part way leaves the earlier ones already written, so callers pass a scratch
    // array and set the field only on success. maxCount must not exceed 4, the size of out.
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!AssignNumber(out[i], (*list)[i])) {
            return false;
        }
    }
    return true;
}
} // namespace

bool AssignField(Vector3& out, const FieldValue& v) {
    float f[4]{};
    if (!Floats(v, 3, 3, f)) {
        return false;
    }
    out = Vector3(f[0], f[1], f[2]);
    return true;
}

bool AssignField(Color& out, const FieldValue& v) {
    // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1). A fourth number replaces it.
    float f[4]{0.0f, 0.0f, 0.0f, 1.0f};
    if (!Floats(v, 3, 4, f)) {
        return false;
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

} // namespace detail

namespace {

// The static inside the function is built on the first call, so kinds can be registered during
// static initialisation whatever the order of the files. Map nodes do not move, so the Kind
// reference a Builder holds survives the registration of other names.
std::map<std::string, ComponentRegistry::Kind, std::less<>>& Kinds() {
    static std::map<std::string, ComponentRegistry::Kind, std::less<>> kinds;
    return kinds;
}

// The engine's own kinds, registered before any lookup.
void RegisterEngineKinds() {
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("enabled", &SphereCollider::enabled)
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("enabled", &BoxCollider::enabled)
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass)
        .Field("velocity", &Rigidbody::velocity);
    ComponentRegistry::Register<Renderer>("Renderer").Field("enabled", &Renderer::enabled);
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer")
        .Field("enabled", &TrailRenderer::enabled)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("time", &TrailRenderer::time);
    // These values are reached through main() and emission() rather than a member pointer, so they
    // need setters. A setter fills only the fields table and adds no typed member, so FindMember
    // does not find these names. The dotted name is one flat key, looked up whole.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("startColor",
               std::function<bool(ParticleSystem&, const FieldValue&)>(
                   [](ParticleSystem& p, const FieldValue& v) { return detail::AssignField(p.main().startColor, v); }))
        .Field("duration",
               std::function<bool(ParticleSystem&, const FieldValue&)>(
                   [](ParticleSystem& p, const FieldValue& v) { return detail::AssignField(p.main().duration, v); }))
        .Field("loop",
               std::function<bool(ParticleSystem&, const FieldValue&)>(
                   [](ParticleSystem& p, const FieldValue& v) { return detail::AssignField(p.main().loop, v); }))
        .Field("emission.enabled",
               std::function<bool(ParticleSystem&, const FieldValue&)>(
                   [](ParticleSystem& p, const FieldValue& v) { return detail::AssignField(p.emission().enabled, v); }));
    ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Field("enabled", &ParticleSystemRenderer::enabled);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer").Field("enabled", &MeshRenderer::enabled);
    // A kind registered without fields can still be added by name and matched by FindInChildren.
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshCollider>("MeshCollider")
        .Field("enabled", &MeshCollider::enabled)
        .Field("isTrigger", &MeshCollider::isTrigger)
        .Field("convex", &MeshCollider::convex);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer").Field("enabled", &SpriteRenderer::enabled);
    ComponentRegistry::Register<TextMesh>("TextMesh").Field("text", &TextMesh::text);
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
    ComponentRegistry::Register<Skybox>("Skybox");
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("clip", std::function<bool(AudioSource&, const FieldValue&)>([](AudioSource& a, const FieldValue& v) {
                   const std::string* name = std::get_if<std::string>(&v);
                   if (name == nullptr) {
                       return false;
                   }
                   a.UseOwnClip(*name);
                   return true;
               }))
        .Field("clipLength",
               std::function<bool(AudioSource&, const FieldValue&)>([](AudioSource& a, const FieldValue& v) {
                   float length = 0.0f;
                   if (!detail::AssignField(length, v) || !(length >= 0.0f)) {
                       return false;
                   }
                   // Data may give a length when no clip is set, so the source is asked for one to
                   // carry it.
                   AudioClip* c = a.clip ? a.clip.get() : a.UseOwnClip("");
                   c->length = length;
                   return true;
               }));
    ComponentRegistry::Register<MoviePlayer>("MoviePlayer").Field("fileName", &MoviePlayer::fileName);
    ComponentRegistry::Register<MediaPlayer>("MediaPlayer").Field("resample", &MediaPlayer::resample);
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
}

void EnsureEngineKinds() {
    static bool registered = false;
    if (!registered) {
        registered = true; // before registering: Register comes back through Add
        RegisterEngineKinds();
    }
}

} // namespace

// Registering a name again replaces its whole Kind, with its fields, references and members, so
// the Builder starts from empty tables. Extend is the way to keep them and add more.
ComponentRegistry::Kind& ComponentRegistry::Add(std::string_view name, std::function<Component*(GameObject&)> add,
                                                Test test, std::type_index type) {
    EnsureEngineKinds(); // a layer's own kind of an engine name is never overwritten later
    Kind kind;
    kind.name = std::string(name);
    kind.add = std::move(add);
    kind.test = test;
    kind.type = type;
    auto [it, inserted] = Kinds().insert_or_assign(std::string(name), std::move(kind));
    (void)inserted;
    return it->second;
}

const ComponentRegistry::Kind* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineKinds();
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

// Scans in name order, so a type registered under two names yields the one that sorts first.
// Extend uses this to find the kind it adds to.
ComponentRegistry::Kind* ComponentRegistry::FindByType(std::type_index type) {
    EnsureEngineKinds();
    for (auto& [name, kind] : Kinds()) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

void ComponentRegistry::ForEachKindOf(const Component& c, const std::function<bool(const Kind&)>& visit) {
    // For a polymorphic object typeid gives the run-time type, so a derived component starts with
    // its own kind, provided that exact type is registered.
    const std::type_index own = typeid(c);
    const Kind* exact = FindByType(own);
    if (exact != nullptr && visit(*exact)) {
        return;
    }
    // The other matches come in name order, not by closeness in the class hierarchy. If two base
    // kinds hold the wanted member and the component's own kind does not, the name that sorts
    // first wins.
    for (const auto& [name, kind] : Kinds()) {
        if (&kind != exact && kind.test != nullptr && kind.test(&c) && visit(kind)) {
            return;
        }
    }
}

Component* ComponentRegistry::Add(GameObject& go, std::string_view name) {
    const Kind* kind = Find(name);
    return kind != nullptr ? kind->add(go) : nullptr;
}

Component* ComponentRegistry::AddComponent(GameObject& go, std::string_view name) {
    const Kind* kind = Find(name);
    if (kind == nullptr) {
        log::Error("ComponentRegistry.AddComponent : unknown component kind " + std::string(name));
        return nullptr;
    }
    return kind->add(go);
}

namespace {

// An inactive object ends the walk of its branch, so its descendants are not visited either,
// unless includeInactive is set. Matches are appended to out, which is not cleared. The test is a
// dynamic_cast, so components of derived types match too.
void Collect(const GameObject& go, ComponentRegistry::Test test, bool includeInactive, std::vector<Component*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) {
        return;
    }
    for (int i = 0; i < go.componentCount(); ++i) {
        if (Component* c = go.GetComponentAtIndex(i); c != nullptr && test(c)) {
            out.push_back(c);
        }
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Collect(*t->GetChild(i)->gameObject(), test, includeInactive, out);
    }
}

} // namespace

bool ComponentRegistry::FindInChildren(const GameObject& go, std::string_view name, bool includeInactive,
                                       std::vector<Component*>& out) {
    const Kind* kind = Find(name);
    // False means the name could not be searched for; a known name without matches gives true and
    // adds nothing to out.
    if (kind == nullptr || kind->test == nullptr) {
        return false;
    }
    Collect(go, kind->test, includeInactive, out);
    return true;
}

} // namespace vor::engine
