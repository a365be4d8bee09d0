/*
 * Holds small scene components that turn an object with the camera, fade sprites, show a sector
 * with its two edge lines, look up objects by name, and drive particle groups from one number.
 * Most gather what they need in Awake or Start, and the later calls work from those stored
 * references. Scene objects can disappear in between, so references are tested again before use.
 */
#include "ui/scene/SceneHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// ---- UILookAtCamera ----

void UILookAtCamera::FindCamera() {
    VOR_HOOK(&UILookAtCamera::FindCamera, this);
    if (strCameraName.empty()) {
        return;
    }
    engine::GameObject* go = engine::GameObject::Find(strCameraName);
    // A failed search clears the reference, and Update then searches again each frame until the
    // object exists.
    referenceCamera = go != nullptr ? go->transform() : nullptr;
}

void UILookAtCamera::Start() {
    VOR_HOOK(&UILookAtCamera::Start, this);
    if (!fixedForward && !referenceCamera) {
        FindCamera();
    }
}

void UILookAtCamera::Update() {
    VOR_HOOK(&UILookAtCamera::Update, this);
    if (fixedForward) {
        transform()->SetForward(_forward);
    } else {
        if (!referenceCamera) {
            FindCamera();
        }
        engine::Transform* cam = referenceCamera.get();
        if (cam == nullptr) {
            return;
        }
        // Pitch and yaw are copied from the camera, so the object lies parallel to the view
        // instead of pointing at the camera's position; its own roll is kept.
        const engine::Vector3 camAngles = cam->eulerAngles();
        transform()->SetEulerAngles({camAngles.x, camAngles.y, transform()->eulerAngles().z});
    }
    if (isAutoScale) {
        // With fixedForward on, nothing searches for the camera, so scaling then works only if
        // referenceCamera was set some other way.
        if (engine::Transform* cam = referenceCamera.get()) {
            const float s = ScaleCurve.Evaluate((cam->position() - transform()->position()).magnitude());
            transform()->SetLocalScale({s, s, s});
        }
    }
}

// ---- SpriteRendererAlpha ----

void SpriteRendererAlpha::Awake() {
    VOR_HOOK(&SpriteRendererAlpha::Awake, this);
    mRenderers.clear();
    mOriginAlpha.clear();
    std::vector<engine::SpriteRenderer*> found = GetComponents<engine::SpriteRenderer>();
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        // The search through the children also returns renderers on this object, which are in the
        // list already.
        if (std::find(found.begin(), found.end(), r) == found.end()) {
            found.push_back(r);
        }
    }
    for (engine::SpriteRenderer* r : found) {
        mRenderers.emplace_back(r);
        // Both lists are filled in step, so one index serves both; -1 marks an entry that Update
        // must skip.
        mOriginAlpha.push_back(r != nullptr ? r->color.a : -1.0f);
    }
}

void SpriteRendererAlpha::Update() {
    VOR_HOOK(&SpriteRendererAlpha::Update, this);
    // Only a change of Alpha triggers a rewrite; switching IsScaling alone shows no effect until
    // Alpha changes too.
    if (mRenderers.empty() || Alpha == mLastAlpha) {
        return;
    }
    for (std::size_t i = 0; i < mRenderers.size(); ++i) {
        engine::SpriteRenderer* r = mRenderers[i].get();
        if (r == nullptr || mOriginAlpha[i] == -1.0f) {
            continue;
        }
        // Scaling starts from the alpha stored in Awake, not the current one, so repeated changes
        // do not pile up: an original 0.8 with Alpha 0.5 gives 0.4, and without scaling 0.5.
        r->color.a = IsScaling ? mOriginAlpha[i] * Alpha : Alpha;
    }
    mLastAlpha = Alpha;
}

// ---- Sector ----

void Sector::Start() {
    VOR_HOOK(&Sector::Start, this);
    render = GetComponent<engine::Renderer>();
}

void Sector::SetAngle(float _angle) {
    VOR_HOOK(&Sector::SetAngle, this, _angle);
    if (!std::isfinite(_angle)) {
        log::ErrorAt("Sector.SetAngle", "the angle is not a finite number");
        return;
    }
    // fmod keeps the sign: 450 becomes 90, -450 becomes -90, and 360 becomes 0, which hides the
    // edge lines.
    angle = std::fmod(_angle, 360.0f);
}

void Sector::OnWillRenderObject() {
    VOR_HOOK(&Sector::OnWillRenderObject, this);
    engine::Renderer* r = render.get();
    if (r == nullptr || r->sharedMaterial() == nullptr) {
        return;
    }
    r->sharedMaterial()->SetFloat("_SectorAngle", angle);
    PlaceLines();
}

void Sector::PlaceLines() {
    VOR_HOOK(&Sector::PlaceLines, this);
    engine::Transform* l = lineL.get();
    engine::Transform* rr = lineR.get();
    if (l == nullptr || rr == nullptr) {
        return;
    }
    // At 0 and at 360 both edges would fall together, so the lines are switched off. Otherwise
    // each turns half the angle to its side: 90 puts them at -45 and 45 degrees around y.
    const bool shown = angle != 0.0f && angle != 360.0f;
    l->gameObject()->SetActive(shown);
    rr->gameObject()->SetActive(shown);
    if (shown) {
        l->SetLocalEulerAngles({0.0f, -angle / 2.0f, 0.0f});
        rr->SetLocalEulerAngles({0.0f, angle / 2.0f, 0.0f});
    }
}

// ---- UIRef ----

void UIRef::Awake() {
    VOR_HOOK(&UIRef::Awake, this);
    for (std::size_t i = 0; i < goList.size(); ++i) {
        engine::GameObject* go = goList[i].get();
        if (go == nullptr) {
            log::ErrorAt("UIRef.Awake", "entry " + std::to_string(i) + " of goList is empty; skipped");
            continue;
        }
        // The name is read once here, so an object renamed later is still found under its old
        // name.
        if (!goDic.emplace(go->name(), goList[i]).second) {
            log::ErrorAt("UIRef.Awake", "the name '" + go->name() + "' is indexed already; the first one is kept");
        }
    }
}

engine::GameObject* UIRef::GetGameObject(std::string_view goName) const {
    VOR_HOOK(&UIRef::GetGameObject, this, goName);
    auto it = goDic.find(goName);
    // Null can mean an unknown name or an indexed object that has since been destroyed.
    return it == goDic.end() ? nullptr : it->second.get();
}

engine::Component* UIRef::GetCMPT(std::string_view goName, std::string_view cName) const {
    VOR_HOOK(&UIRef::GetCMPT, this, goName, cName);
    engine::GameObject* go = GetGameObject(goName);
    // The registry turns the type name into a test function, and the first component that passes
    // it is returned.
    const engine::ComponentRegistry::Kind* kind = engine::ComponentRegistry::Find(cName);
    if (go == nullptr || kind == nullptr || kind->test == nullptr) {
        return nullptr;
    }
    for (engine::Component* c : go->GetComponents<engine::Component>()) {
        if (kind->test(c)) {
            return c;
        }
    }
    return nullptr;
}

// ---- AnimationEvent_Particle ----

void AnimationEvent_Particle::Awake() {
    VOR_HOOK(&AnimationEvent_Particle::Awake, this);
    if (ParticleMembers.empty()) {
        // With no groups set up, the object itself becomes the only group, under index 0, so Play
        // reaches it with numbers from 0 to 9.
        ParticleMember own;
        own.ParticleObjecs.emplace_back(gameObject());
        ParticleMembers.push_back(std::move(own));
    }
    for (ParticleMember& m : ParticleMembers) {
        m.SetParticles();
    }
}

void AnimationEvent_Particle::Play(int _index) {
    VOR_HOOK(&AnimationEvent_Particle::Play, this, _index);
    if (_index < 0) {
        return;
    }
    // The last digit is the mode and the rest is the group: 21 means group 2 with mode value 1.
    // Negative numbers are refused above because their remainder would be negative too. All
    // members with a matching Index react, not just the first.
    const int group = _index / 10;
    const auto mode = static_cast<eParticlePlayMode>(_index % 10);
    if (mode > eParticlePlayMode::Stop) {
        return;
    }
    for (ParticleMember& m : ParticleMembers) {
        if (m.Index != group) {
            continue;
        }
        for (const auto& ref : m.GetParticles()) {
            engine::ParticleSystem* ps = ref.get();
            if (ps == nullptr) {
                continue;
            }
            switch (mode) {
            case eParticlePlayMode::Play:
                ps->Play();
                break;
            case eParticlePlayMode::Pause:
                ps->Pause();
                break;
            default:
                ps->Stop();
                break;
            }
        }
    }
}

} // namespace vor
