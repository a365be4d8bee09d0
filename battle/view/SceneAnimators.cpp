/*
 * Drives small independent scene effects from the engine's Start, Update and OnEnable calls. The
 * texture scrollers find their renderer first and switch themselves off without one, then write
 * offsets through a property block or a material. The spinners turn their transform by speed times
 * frame time, and ShakeObject runs a coroutine that CallShake starts or prolongs. Offset instances
 * share one static property block, which is refilled within each Update, so nothing carries over
 * between them.
 */
#include "battle/view/SceneAnimators.h"

#include <algorithm>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor {

std::unique_ptr<engine::MaterialPropertyBlock> Offset::s_MaterialPropertyBlock;

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go != nullptr && go->activeSelf() != shown) {
        go->SetActive(shown);
    }
}

// Removes at most one whole unit per call: 1.25 becomes 0.25 and -1.25 becomes -0.25, while
// exactly 1 stays. That keeps the offset within -1 to 1 as long as one frame's step is no larger
// than 1. On a repeating texture the shift cannot be seen.
float Wrapped(float v) {
    if (v > 1.0f) {
        return v - 1.0f;
    }
    if (v < -1.0f) {
        return v + 1.0f;
    }
    return v;
}

// The renderer on the scroller's object; without one the scroller switches itself off.
void FindRenderer(engine::MonoBehaviour& self, engine::Ref<engine::Renderer>& rend) {
    rend = self.GetComponent<engine::Renderer>();
    if (!rend) {
        self.SetEnabled(false);
    }
}

} // namespace

void Offset::Start() {
    VOR_HOOK(&Offset::Start, this);
    FindRenderer(*this, rend);
}

void Offset::Update() {
    VOR_HOOK(&Offset::Update, this);
    engine::Renderer* r = rend.get();
    const engine::Material* m = r != nullptr ? r->sharedMaterial() : nullptr;
    if (m == nullptr) {
        return;
    }
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    static const int kST = engine::Shader::PropertyToID("_MainTex_ST");
    const float t = engine::Time::time();
    // _MainTex_ST packs tiling in x, y and offset in z, w, so the material's tiling must be
    // written back along with the new offset.
    const engine::Vector2 scale = m->GetTextureScale(engine::Material::kMainTex);
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    block.Clear();
    // Reading the renderer's current block first keeps its other overrides when the block is set
    // again.
    r->GetPropertyBlock(block);
    block.SetVector(kST, {scale.x, scale.y, t * OffsetX, t * OffsetY});
    r->SetPropertyBlock(block);
}

void OffsetAssign::Start() {
    VOR_HOOK(&OffsetAssign::Start, this);
    FindRenderer(*this, rend);
}

void OffsetAssign::Update() {
    VOR_HOOK(&OffsetAssign::Update, this);
    engine::Renderer* r = rend.get();
    engine::Material* m = r != nullptr ? r->material() : nullptr;
    if (m != nullptr) {
        const float t = engine::Time::time();
        // The offset comes from absolute time, so it does not build up rounding and components
        // with equal speeds scroll in step. Speed 0.5 at 4 s gives 2.
        m->SetTextureOffset(TextureName, {t * OffsetX, t * OffsetY});
    }
}

void UVAnimation::Awake() {
    VOR_HOOK(&UVAnimation::Awake, this);
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (r == nullptr) {
        SetEnabled(false);
        return;
    }
    // Start reads this reference, so it has to be stored in Awake.
    renderer_ = r;
    if (engine::Material* own = r->material()) {
        own->SetColor("_TintColor", matDefaultColor);
    }
}

void UVAnimation::Start() {
    VOR_HOOK(&UVAnimation::Start, this);
    engine::Renderer* r = renderer_.get();
    if (r == nullptr) {
        return;
    }
    mat_ = r->material();
    m_offset = uvDefaultOffset;
    m_tiling = uvDefaultTiling;
    if (engine::Material* m = mat_.get()) {
        m->SetTextureOffset(engine::Material::kMainTex, m_offset);
        m->SetTextureScale(engine::Material::kMainTex, m_tiling);
    }
}

void UVAnimation::Update() {
    VOR_HOOK(&UVAnimation::Update, this);
    if (uvOffsetSpeed.x == 0.0f && uvOffsetSpeed.y == 0.0f) {
        return;
    }
    const float dt = pauseTimer ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    // The offset is accumulated rather than computed from the clock, so a changed speed carries on
    // from the current place without a jump.
    m_offset.x = Wrapped(m_offset.x + uvOffsetSpeed.x * dt);
    m_offset.y = Wrapped(m_offset.y + uvOffsetSpeed.y * dt);
    if (engine::Material* m = mat_.get()) {
        m->SetTextureOffset(engine::Material::kMainTex, m_offset);
    }
}

void PlanRotate::Update() {
    VOR_HOOK(&PlanRotate::Update, this);
    // Speed counts tens of degrees per second: the default 10 turns 100 degrees a second, or 2
    // degrees in a 0.02 s frame.
    const float degrees = Speed * 10.0f * engine::Time::deltaTime();
    switch (axis_) {
    case Axis::x:
        transform()->Rotate({degrees, 0.0f, 0.0f});
        break;
    case Axis::y:
        transform()->Rotate({0.0f, degrees, 0.0f});
        break;
    case Axis::z:
        transform()->Rotate({0.0f, 0.0f, degrees});
        break;
    }
}

void EffectRotate::Awake() {
    VOR_HOOK(&EffectRotate::Awake, this);
    mTransform = transform();
}

void EffectRotate::Update() {
    VOR_HOOK(&EffectRotate::Update, this);
    if (engine::Transform* t = mTransform.get()) {
        const float dt = engine::Time::unscaledDeltaTime();
        t->Rotate(engine::Vector3{SpeedX, SpeedY, SpeedZ} * dt);
    }
}

void ShakeObject::CallShake() {
    VOR_HOOK(&ShakeObject::CallShake, this);
    // Set before the isShake test so that a running Shake sees the later start time. A second
    // coroutine would take an already displaced position as its resting place.
    nowTime = engine::Time::time();
    if (isShake) {
        return; // the running shake lasts shakeTime from now
    }
    isShake = true;
    HostCoroutineManager::StartCoroutine(this, Shake());
}

Routine ShakeObject::Shake() {
    tempObjectPosition = transform()->position();
    while (engine::Time::time() - nowTime <= shakeTime) {
        const float x = engine::Random::Range(shakeXRange.x, shakeXRange.y);
        const float y = engine::Random::Range(shakeYRange.x, shakeYRange.y);
        // Each draw starts from the saved position, not the last one, so offsets never add up.
        // Moves made by other code during the shake are overwritten.
        transform()->SetPosition(tempObjectPosition + engine::Vector3{x, y, 0.0f});
        if (shakeRate >= 0.0f) {
            // With shakeTime 1 and shakeRate 0.4 the draws fall at about 0, 0.4 and 0.8 s, and the
            // object returns at about 1.2 s.
            co_yield WaitForSeconds(shakeRate);
        } else {
            co_yield nullptr;
        }
    }
    transform()->SetPosition(tempObjectPosition);
    isShake = false;
}

void EffectSetting::OnEnable() {
    VOR_HOOK(&EffectSetting::OnEnable, this);
    // The variants add up: level 1 or below shows only m_Low, 2 and 3 add m_Mid, and 4 or more
    // adds m_High.
    SetShown(m_High.get(), EffectRuntimes::level > 3);
    SetShown(m_Mid.get(), EffectRuntimes::level > 1);
    SetShown(m_Low.get(), true);
}

void FFTEST::Start() {
    VOR_HOOK(&FFTEST::Start, this);
    // The list is gathered once here, so renderers added to the object later are not driven.
    renders.clear();
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(false)) {
        renders.emplace_back(r);
    }
}

void FFTEST::Update() {
    VOR_HOOK(&FFTEST::Update, this);
    value += engine::Time::deltaTime() * speed;
    // Only the copy is clamped; value itself keeps growing. At the default speed 0.1 the shader
    // reaches 1 after 10 s.
    const float v = std::clamp(value, 0.0f, 1.0f);
    for (const auto& ref : renders) {
        if (engine::Renderer* r = ref.get()) {
            if (engine::Material* m = r->material()) {
                m->SetFloat("_DamageA", v);
                m->SetFloat("_DamageB", v);
            }
        }
    }
}

} // namespace vor
