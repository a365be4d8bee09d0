/*
 * Keeps one display per shown ship and redraws it every frame as a ribbon or as a line to a
 * target. The manager's Show calls find or create the display. Update drops displays whose ship is
 * finished and lets the others draw. Each display borrows its ribbon or line from the manager's
 * two pools, taking one kind and giving back the other, and returns what it holds through Recycle
 * before it is erased. The pools grow by copying the templates handed to InitAssist. The flicker
 * coroutine outlives single frames, so it holds a serial number and not a pointer to its display.
 */
#include "battle/view/PathRendererManager.h"

#include <algorithm>
#include <string>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "battle/view/PathRenderer.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

using engine::GameObject;
using engine::Vector3;

namespace {

// A copy of a template object that was not built from a template file: its tree and the
// parts the path display reads (mesh holder, renderers with their shared material, the
// ribbon's settings).
GameObject* CopyShape(const GameObject& original, engine::Transform* parent) {
    GameObject* go = GameObject::Create(original.name(), parent);
    go->SetTag(original.tag());
    go->SetLayer(original.layer());
    const engine::Transform* from = original.transform();
    go->transform()->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
    go->transform()->SetLocalScale(from->localScale());
    // Only the holder is added here; the original's mesh is not carried over.
    if (original.GetComponent<engine::MeshFilter>() != nullptr) {
        go->AddComponent<engine::MeshFilter>();
    }
    if (const auto* r = original.GetComponent<engine::MeshRenderer>()) {
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(r->sharedMaterial());
    }
    // Children come before the ribbon component, so the whole subtree and the mesh holder are in
    // place by the time a PathRenderer is added to this object.
    for (int i = 0; i < from->childCount(); ++i) {
        CopyShape(*from->GetChild(i)->gameObject(), go->transform());
    }
    if (const auto* p = original.GetComponent<PathRenderer>()) {
        auto* copy = go->AddComponent<PathRenderer>();
        copy->m_Width = p->m_Width;
        copy->m_HeadWidth = p->m_HeadWidth;
        copy->m_HeadLength = p->m_HeadLength;
        copy->m_Color = p->m_Color;
        copy->m_HeadWidthCurve = p->m_HeadWidthCurve;
        copy->m_HeadAlphaCurve = p->m_HeadAlphaCurve;
    }
    // The active flag is copied last, once the tree, components and settings are complete.
    go->SetActive(original.activeSelf());
    return go;
}

const char* ShownName(int shown) {
    return shown == 1 ? "ribbon" : shown == 2 ? "target" : "none";
}

} // namespace

// ---- InternalRenderer

PathRendererManager::InternalRenderer::InternalRenderer(PathRendererManager* manager, Core* core)
    : m_owner(manager), m_core(core) {}

PathRenderer* PathRendererManager::InternalRenderer::TrackPath() const {
    VOR_HOOK(&PathRendererManager::InternalRenderer::TrackPath, this);
    return m_trackPath.get();
}

// Update asks this before every Draw. After Recycle(true) the ship is forgotten, so the answer is
// true from then on. A ship without Properties counts as not transitioning.
bool PathRendererManager::InternalRenderer::IsFinished() const {
    VOR_HOOK(&PathRendererManager::InternalRenderer::IsFinished, this);
    const Core* core = m_core.get();
    if (core == nullptr || core->IsDead() || !core->IsInitialize()) {
        return true;
    }
    const vor::Properties* properties = core->Properties();
    return properties != nullptr && properties->isTransitioning;
}

// A null argument would match a display that has forgotten its ship, which is why Find turns null
// away first.
bool PathRendererManager::InternalRenderer::IsCore(const Core* core) const {
    VOR_HOOK(&PathRendererManager::InternalRenderer::IsCore, this, core);
    return m_core.get() == core;
}

// Chooses between ribbon, line and nothing for this frame. Create also calls it directly, without
// asking IsFinished, so the checks for a missing ship, a missing engine and a transition are made
// here as well.
void PathRendererManager::InternalRenderer::Draw() {
    VOR_HOOK(&PathRendererManager::InternalRenderer::Draw, this);
    Core* core = m_core.get();
    if (core == nullptr || core->Engine() == nullptr) {
        return;
    }
    ShipPathSystem* drawing = ShipPathSystem::HasInstance() ? ShipPathSystem::Instance() : nullptr;
    const bool drawn = drawing != nullptr && drawing->IsCore(core);
    // While the path system is drawing for this ship, its path is shown in place of the one the
    // engine holds, and the ribbon appears whatever the path switch says.
    const EnginePath& path = drawn ? drawing->G_Path() : core->Engine()->Path();
    const bool pathSwitch = core->Switch() != nullptr && core->Switch()->pathSwitch;
    const bool transitioning = core->Properties() != nullptr && core->Properties()->isTransitioning;
    bool ribbon = false;
    if (FightRuntimes::PathMode) {
        // In path mode a stored path needs three points: with two, the ribbon is refused and the
        // display falls through to the attack target below.
        ribbon = drawn || (path.Points().size() >= 3 && pathSwitch && !transitioning);
    } else {
        // Outside path mode a chased ship wins over everything else, even a path being drawn, so
        // the method reports and leaves before the ribbon is considered.
        if (const ShipCore* target = path.Target()) {
            DrawTargetPath(target->transform()->position());
            Report();
            return;
        }
        ribbon = drawn || (path.HasPoint() && path.IsCustom() && pathSwitch && !transitioning);
    }
    if (ribbon) {
        EnsureTrackPath();
        if (PathRenderer* track = m_trackPath.get()) {
            track->DrawPath(path, core->transform()->position());
        }
    } else {
        ShipCore* target = core->GetAttackTarget();
        // The line needs a target that is present, switched on and visible. When any of these
        // fails, the display gives its objects back.
        if (target != nullptr && target->GoObject() != nullptr && target->GoObject()->activeSelf() &&
            !target->IsInvisible()) {
            DrawTargetPath(target->transform()->position());
        } else {
            // False keeps the ship, so the display stays in the list, empty, and can take a ribbon
            // or line again on a later frame.
            Recycle(false);
        }
    }
    Report();
}

// Writes to the screen log only when the kind of display changes, since Draw ends here every
// frame. The new state is remembered even without a sink, so a sink attached later hears only of
// the next change.
void PathRendererManager::InternalRenderer::Report() {
    VOR_HOOK(&PathRendererManager::InternalRenderer::Report, this);
    const int shown = m_trackPath ? 1 : m_targetPath ? 2 : 0;
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    if (ui::ScreenLog::HasSink()) {
        const Core* core = m_core.get();
        ui::ScreenLog::Write("PathRendererManager: " + (core != nullptr ? core->AliasName() : std::string("?")) + " " +
                             ShownName(shown));
    }
}

Vector3 PathRendererManager::InternalRenderer::GetTargetDir(Vector3 targetPosition) const {
    VOR_HOOK(&PathRendererManager::InternalRenderer::GetTargetDir, this, targetPosition);
    const Core* core = m_core.get();
    return core != nullptr ? targetPosition - core->transform()->position() : Vector3{};
}

// Lays the line from the ship to the target. EnsureTargetPath runs before the null check, so a
// ribbon still held goes back to its pool even when no line can be had.
void PathRendererManager::InternalRenderer::DrawTargetPath(Vector3 targetPosition) {
    VOR_HOOK(&PathRendererManager::InternalRenderer::DrawTargetPath, this, targetPosition);
    EnsureTargetPath();
    GameObject* line = m_targetPath.get();
    Core* core = m_core.get();
    if (line == nullptr || core == nullptr) {
        return;
    }
    const Vector3 d = GetTargetDir(targetPosition);
    const float length = d.magnitude();
    engine::Transform* t = line->transform();
    t->SetPosition(core->transform()->position());
    // The scale follows the distance: a target 200 away gives 4 in y and 2 in z.
    t->SetLocalScale(Vector3{1.0f, length / 50.0f, length / 100.0f});
    // A zero vector has no direction to look along, so the line keeps its previous rotation when
    // ship and target coincide.
    if (length > 0.0f) {
        t->SetRotation(engine::Quaternion::LookRotation(d));
    }
    engine::Material* material = TargetMaterial();
    // Advances by twice the frame time, so a sweep from 0 takes half a second; a 0.1 s frame adds
    // 0.2. The value is capped at 1, and from then on the material is no longer written. A new
    // display starts at 1, so a sweep runs only after SetAnimation has lowered it.
    if (material != nullptr && m_animation < 1.0f) {
        m_animation = std::min(1.0f, m_animation + 2.0f * engine::Time::deltaTime());
        material->SetFloat("_Slider", m_animation);
    }
}

// Looks the material up on first use and caches it. The cache belongs to the line held now, so
// whoever swaps or returns the line must reset it, or later writes would reach a line that is back
// in the pool.
engine::Material* PathRendererManager::InternalRenderer::TargetMaterial() {
    VOR_HOOK(&PathRendererManager::InternalRenderer::TargetMaterial, this);
    if (!m_targetPathMaterial) {
        if (GameObject* line = m_targetPath.get()) {
            // EnsureTargetPath gets here through SetAlpha before it switches the line on, so the
            // search is asked to include inactive objects.
            if (auto* r = line->GetComponentInChildren<engine::Renderer>(true)) {
                m_targetPathMaterial = r->material();
            }
        }
    }
    return m_targetPathMaterial.get();
}

// Afterwards the display holds no line, and holds a ribbon unless none could be made. Calling it
// again with a ribbon in hand changes nothing, so Draw can do so every frame.
void PathRendererManager::InternalRenderer::EnsureTrackPath() {
    VOR_HOOK(&PathRendererManager::InternalRenderer::EnsureTrackPath, this);
    if (!m_trackPath) {
        if (PathRenderer* track = m_owner->GetTrackPath()) {
            m_trackPath = track;
            // A pooled ribbon may still carry the alpha of the ship that used it before, so this
            // display's own is applied before it is switched on.
            track->SetAlpha(m_alpha);
            track->gameObject()->SetActive(true);
        }
    }
    if (m_targetPath) {
        m_owner->RecyclePath(m_targetPath.get());
        m_targetPath.reset();
        m_targetPathMaterial.reset();
    }
}

// Mirror of EnsureTrackPath: takes a line if none is held, then returns the ribbon.
void PathRendererManager::InternalRenderer::EnsureTargetPath() {
    VOR_HOOK(&PathRendererManager::InternalRenderer::EnsureTargetPath, this);
    if (!m_targetPath) {
        if (GameObject* line = m_owner->GetTargetPath()) {
            m_targetPath = line;
            // Must precede SetAlpha, which works through TargetMaterial and would otherwise write
            // to the material of an earlier line.
            m_targetPathMaterial.reset();
            SetAlpha(m_alpha);
            line->SetActive(true);
            if (const Core* core = m_core.get()) {
                SetColor(core->TargetPathColor);
            }
        }
    }
    if (m_trackPath) {
        m_owner->RecyclePath(m_trackPath.get());
        m_trackPath.reset();
    }
}

// The alpha is stored even when nothing is held, so the next ribbon or line taken starts with it.
void PathRendererManager::InternalRenderer::SetAlpha(float alpha) {
    VOR_HOOK(&PathRendererManager::InternalRenderer::SetAlpha, this, alpha);
    if (PathRenderer* track = m_trackPath.get()) {
        track->SetAlpha(alpha);
    }
    if (m_targetPath) {
        if (engine::Material* material = TargetMaterial()) {
            // Reads the colour back first so that only its alpha changes. The material gets a
            // value clamped to 0..1, while m_alpha keeps the number as given.
            engine::Color c = material->GetColor("_Color");
            c.a = std::clamp(alpha, 0.0f, 1.0f);
            material->SetColor("_Color", c);
            // Shows the line at its full slider value without touching m_animation, so a caller
            // that wants a sweep has to call SetAnimation after this.
            material->SetFloat("_Slider", 1.0f);
        }
    }
    m_alpha = alpha;
}

void PathRendererManager::InternalRenderer::SetColor(engine::Color colour) {
    VOR_HOOK(&PathRendererManager::InternalRenderer::SetColor, this, colour);
    if (m_targetPath) {
        if (engine::Material* material = TargetMaterial()) {
            material->SetColor("_Color", colour);
        }
    }
}

// Has no effect on a ribbon or an empty display: the value is neither written nor remembered
// unless a line is held.
void PathRendererManager::InternalRenderer::SetAnimation(float value) {
    VOR_HOOK(&PathRendererManager::InternalRenderer::SetAnimation, this, value);
    if (m_targetPath) {
        m_animation = value;
        if (engine::Material* material = TargetMaterial()) {
            material->SetFloat("_Slider", value);
        }
    }
}

// The objects are handed over before the references are dropped. RecyclePath accepts null, so a
// display holding one object or none needs no special case. Dropping the references also keeps an
// object from being pooled twice.
void PathRendererManager::InternalRenderer::Recycle(bool setCore) {
    VOR_HOOK(&PathRendererManager::InternalRenderer::Recycle, this, setCore);
    m_owner->RecyclePath(m_trackPath.get());
    m_owner->RecyclePath(m_targetPath.get());
    m_trackPath.reset();
    m_targetPath.reset();
    m_targetPathMaterial.reset();
    if (setCore) {
        m_core.reset();
    }
}

// ---- PathRendererManager

PathRendererManager::~PathRendererManager() = default;

void PathRendererManager::Start() {
    VOR_HOOK(&PathRendererManager::Start, this);
    m_trans = transform();
}

void PathRendererManager::OnDestroy() {
    VOR_HOOK(&PathRendererManager::OnDestroy, this);
    // Stopped first, because a flicker that resumed later would read this manager's list of
    // displays.
    HostCoroutineManager::StopAllCoroutines(this);
    for (auto& line : m_targetPaths) {
        if (GameObject* go = line.get()) {
            engine::Object::Destroy(go);
        }
    }
    for (auto& track : m_trackPaths) {
        if (PathRenderer* p = track.get()) {
            engine::Object::Destroy(p->gameObject());
        }
    }
    m_targetPaths.clear();
    m_trackPaths.clear();
}

// Stores the template that later copies are made from; types other than Track and Target are
// ignored. Copies already made from an earlier template stay in use.
void PathRendererManager::InitAssist(AssistType type, GameObject* go) {
    VOR_HOOK(&PathRendererManager::InitAssist, this, type, go);
    if (type == AssistType::Track) {
        m_TrackPath = go;
    } else if (type == AssistType::Target) {
        m_TargetPath = go;
    }
}

void PathRendererManager::Update() {
    VOR_HOOK(&PathRendererManager::Update, this);
    // The index advances only past displays that stay. Erasing moves the next one into the current
    // slot, and stepping on would skip it for this frame.
    for (std::size_t i = 0; i < m_activeRenderers.size();) {
        InternalRenderer& r = *m_activeRenderers[i];
        if (r.IsFinished()) {
            r.Recycle(true);
            m_activeRenderers.erase(m_activeRenderers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        r.Draw();
        ++i;
    }
}

PathRendererManager::InternalRenderer* PathRendererManager::Find(const Core* core) const {
    VOR_HOOK(&PathRendererManager::Find, this, core);
    if (core == nullptr) {
        return nullptr;
    }
    for (const auto& r : m_activeRenderers) {
        if (r->IsCore(core)) {
            return r.get();
        }
    }
    return nullptr;
}

// Serials start at 1 and each Create takes a new one, so a ship hidden and shown again has a
// different serial and a flicker from its earlier display finds nothing.
PathRendererManager::InternalRenderer* PathRendererManager::FindSerial(std::uint32_t serial) const {
    VOR_HOOK(&PathRendererManager::FindSerial, this, serial);
    for (const auto& r : m_activeRenderers) {
        if (r->Serial() == serial) {
            return r.get();
        }
    }
    return nullptr;
}

// Expects a live ship that has no display yet; the callers check both. The returned pointer
// survives growth of the list, since the list holds unique_ptrs, but not the erasing of the
// display.
PathRendererManager::InternalRenderer* PathRendererManager::Create(Core* core) {
    VOR_HOOK(&PathRendererManager::Create, this, core);
    m_activeRenderers.push_back(std::make_unique<InternalRenderer>(this, core));
    InternalRenderer* r = m_activeRenderers.back().get();
    r->m_serial = ++m_nextSerial;
    // Drawn at once, so callers can set the animation on a line that is already held and need not
    // wait for Update.
    r->Draw();
    return r;
}

void PathRendererManager::Show(Core* core) {
    VOR_HOOK(&PathRendererManager::Show, this, core);
    // The Ref turns away a destroyed ship as well as a null pointer.
    if (!engine::Ref<Core>(core)) {
        return;
    }
    if (InternalRenderer* r = Find(core)) {
        r->SetAlpha(1.0f);
        return;
    }
    Create(core);
}

// Hides everything first, this ship's own display included, so the ship always gets a new display
// with a new serial.
void PathRendererManager::ShowOnly(Core* core) {
    VOR_HOOK(&PathRendererManager::ShowOnly, this, core);
    HideAll();
    Show(core);
}

void PathRendererManager::ShowSpecial(Core* core) {
    VOR_HOOK(&PathRendererManager::ShowSpecial, this, core);
    if (!engine::Ref<Core>(core)) {
        return;
    }
    InternalRenderer* r = Find(core);
    if (r != nullptr) {
        r->SetAlpha(1.0f);
    } else {
        r = Create(core);
    }
    // Comes last because SetAlpha puts the slider at 1. From 0, the next draws sweep the line out;
    // a ribbon is left as it is.
    r->SetAnimation(0.0f);
}

// Leaves a ship that already has a display alone, so the flicker cannot fade out and remove a
// display that was put up by Show.
void PathRendererManager::ShowFlicker(Core* core) {
    VOR_HOOK(&PathRendererManager::ShowFlicker, this, core);
    if (!engine::Ref<Core>(core) || Find(core) != nullptr) {
        return;
    }
    const std::uint32_t serial = Create(core)->Serial();
    HostCoroutineManager::StartCoroutine(this, _ShowFlick(serial));
}

// Fades the display in five rounds towards 0, 1, 0, 1, 0 and then removes it, so it is transparent
// when it goes. If the display disappears early, the remaining rounds run out without effect.
Routine PathRendererManager::_ShowFlick(std::uint32_t serial) {
    for (int j = 0; j < 5; ++j) {
        InternalRenderer* r = FindSerial(serial);
        // Each round starts from the alpha found now, so a change made during the pause is picked
        // up and not jumped over.
        const float a1 = r != nullptr ? r->GetAlpha() : 0.0f;
        const auto a2 = static_cast<float>(j % 2);
        // Exactly 21 steps (t = 0, 0.05, ... 1), the last on the target.
        for (int step = 0; step <= 20; ++step) {
            const float t = static_cast<float>(step) / 20.0f;
            // Fading from 1 to 0, step 5 has t = 0.25 and gives 0.75. The last step takes a2
            // itself, free of rounding.
            const float last = step == 20 ? a2 : a1 + (a2 - a1) * t;
            // Looked up again at every step, since the display may have been erased while the
            // coroutine was waiting.
            if (InternalRenderer* shown = FindSerial(serial)) {
                shown->SetAlpha(last);
            }
            co_yield Optimize::endOfFrame();
        }
        co_yield Optimize::waitForSeconds0_25();
    }
    for (std::size_t i = 0; i < m_activeRenderers.size(); ++i) {
        if (m_activeRenderers[i]->Serial() == serial) {
            m_activeRenderers[i]->Recycle(true);
            m_activeRenderers.erase(m_activeRenderers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// The display is deleted by RecyclePath, so r must not be used after the call.
void PathRendererManager::Hide(Core* core) {
    VOR_HOOK(&PathRendererManager::Hide, this, core);
    if (InternalRenderer* r = Find(core)) {
        RecyclePath(r);
    }
}

void PathRendererManager::HideAll() {
    VOR_HOOK(&PathRendererManager::HideAll, this);
    for (auto& r : m_activeRenderers) {
        // Each display returns its objects before the list is cleared; clearing alone would drop
        // the references without refilling the pools.
        r->Recycle(true);
    }
    m_activeRenderers.clear();
}

void PathRendererManager::SetAlpha(Core* core, float alpha) {
    VOR_HOOK(&PathRendererManager::SetAlpha, this, core, alpha);
    if (InternalRenderer* r = Find(core)) {
        r->SetAlpha(alpha);
    }
}

void PathRendererManager::SetColor(Core* core) {
    VOR_HOOK(&PathRendererManager::SetColor, this, core);
    if (InternalRenderer* r = Find(core)) {
        // A null ship finds no display, so core is not read in that case.
        r->SetColor(core->TargetPathColor);
    }
}

GameObject* PathRendererManager::Instantiate(GameObject* original) {
    VOR_HOOK(&PathRendererManager::Instantiate, this, original);
    if (original == nullptr) {
        return nullptr;
    }
    // m_trans is set in Start; a display requested earlier falls back to the component's own
    // transform.
    engine::Transform* parent = m_trans ? m_trans.get() : transform();
    GameObject* go = original->GetComponent<engine::TemplateSource>() != nullptr
                         ? engine::InstantiateClone(original, parent)
                         : CopyShape(*original, parent);
    if (go != nullptr) {
        // Keeps its world pose under the manager.
        go->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
        ++m_instantiated;
    }
    return go;
}

// Takes the ribbon parked last, discarding entries whose object has been destroyed, and makes a
// copy only when the pool is empty. The caller switches the ribbon on. Null means there is no
// template to copy.
PathRenderer* PathRendererManager::GetTrackPath() {
    VOR_HOOK(&PathRendererManager::GetTrackPath, this);
    while (!m_trackPaths.empty()) {
        engine::Ref<PathRenderer> top = m_trackPaths.back();
        m_trackPaths.pop_back();
        if (top) {
            return top.get();
        }
    }
    GameObject* go = Instantiate(m_TrackPath.get());
    if (go == nullptr) {
        return nullptr;
    }
    if (auto* ribbon = go->GetComponent<PathRenderer>()) {
        return ribbon;
    }
    // A template that only carries the geometry: the ribbon goes on with its defaults.
    if (go->GetComponent<engine::MeshFilter>() == nullptr) {
        go->AddComponent<engine::MeshFilter>();
    }
    return go->AddComponent<PathRenderer>();
}

GameObject* PathRendererManager::GetTargetPath() {
    VOR_HOOK(&PathRendererManager::GetTargetPath, this);
    while (!m_targetPaths.empty()) {
        engine::Ref<GameObject> top = m_targetPaths.back();
        m_targetPaths.pop_back();
        if (top) {
            return top.get();
        }
    }
    return Instantiate(m_TargetPath.get());
}

// Erasing deletes the display, so the caller's pointer is dead on return. The objects are pooled
// first, while the display still knows them.
void PathRendererManager::RecyclePath(InternalRenderer* renderer) {
    VOR_HOOK_AS(void(PathRendererManager::*)(InternalRenderer*), &PathRendererManager::RecyclePath, this, renderer);
    renderer->Recycle(true);
    for (std::size_t i = 0; i < m_activeRenderers.size(); ++i) {
        if (m_activeRenderers[i].get() == renderer) {
            m_activeRenderers.erase(m_activeRenderers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Does not check whether the ribbon is already parked: the caller must drop its reference, or two
// displays could be given the same ribbon.
void PathRendererManager::RecyclePath(PathRenderer* track) {
    VOR_HOOK_AS(void(PathRendererManager::*)(PathRenderer*), &PathRendererManager::RecyclePath, this, track);
    if (!engine::Ref<PathRenderer>(track)) {
        return;
    }
    m_trackPaths.emplace_back(track);
    track->ClearDrawPath();
    track->gameObject()->SetActive(false);
}

// Nothing on the line is cleared here, because EnsureTargetPath sets alpha and colour, and
// DrawTargetPath the pose, when it is next used.
void PathRendererManager::RecyclePath(GameObject* target) {
    VOR_HOOK_AS(void(PathRendererManager::*)(GameObject*), &PathRendererManager::RecyclePath, this, target);
    if (!engine::Ref<GameObject>(target)) {
        return;
    }
    m_targetPaths.emplace_back(target);
    target->SetActive(false);
}

} // namespace vor
