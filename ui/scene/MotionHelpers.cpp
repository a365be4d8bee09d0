/*
 * Tints, moves and scales scene objects through four components that do not depend on each other.
 * One writes a colour into a renderer's property block, one walks an object through a list of
 * points and then calls back, one keeps a line as wide as the world scale, and one plays scale
 * curves over a delay and a duration. The last three advance in Update from progress kept in their
 * own fields. The tint components share a single property block.
 */
#include "ui/scene/MotionHelpers.h"

#include <cmath>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"

namespace vor {
namespace {

int ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void Tint(engine::Renderer& renderer, engine::MaterialPropertyBlock& block, engine::Color color) {
    // The renderer's present block is read first, so that writing it back with the new colour
    // keeps the other values in it.
    renderer.GetPropertyBlock(block);
    block.SetColor(ColorId(), color);
    renderer.SetPropertyBlock(block);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

float HexPair(std::string_view text, std::size_t at) {
    // Each digit is checked against the end of the text by itself, so a text that stops halfway
    // through a pair still counts its first digit: "8" gives 8 * 16 + 0 = 128, or about 0.502.
    const int hi = at < text.size() ? HexDigit(text[at]) : 0;
    const int lo = at + 1 < text.size() ? HexDigit(text[at + 1]) : 0;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// A curve without keys gives 1.
float CurveOrOne(const engine::AnimationCurve& curve, float t) {
    return curve.keys.empty() ? 1.0f : curve.Evaluate(t);
}

} // namespace

// ---- SetGameMaterialColor ----

engine::MaterialPropertyBlock& SetGameMaterialColor::Block() {
    VOR_HOOK(&SetGameMaterialColor::Block);
    // One scratch block serves all instances; its users fill it from the renderer before they
    // change it, so nothing carries over between objects.
    static engine::MaterialPropertyBlock block;
    return block;
}

void SetGameMaterialColor::Awake() {
    VOR_HOOK(&SetGameMaterialColor::Awake, this);
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* mat = r->sharedMaterial()) {
            oldColor = mat->GetColor("_Color");
        }
    }
}

void SetGameMaterialColor::OnEnable() {
    VOR_HOOK(&SetGameMaterialColor::OnEnable, this);
    if (!IsShowNewColor) {
        return;
    }
    if (!isSetChildColor) {
        SetMaterialColor(NewColor);
        return;
    }
    // Only direct children are tinted here. The object's own renderer and oldColor stay as they
    // are, and SetDefaultColor does not reach the children.
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (auto* r = t->GetChild(i)->GetComponent<engine::MeshRenderer>()) {
            Tint(*r, Block(), NewColor);
        }
    }
}

void SetGameMaterialColor::SetMaterialColor(engine::Color color) {
    VOR_HOOK_AS(void(SetGameMaterialColor::*)(engine::Color), &SetGameMaterialColor::SetMaterialColor, this, color);
    auto* r = GetComponent<engine::MeshRenderer>();
    if (r == nullptr) {
        return;
    }
    engine::MaterialPropertyBlock& block = Block();
    r->GetPropertyBlock(block);
    // oldColor takes the colour the block held before this change, so after red and then blue it
    // holds red, and SetDefaultColor goes back to red.
    oldColor = block.GetColor(ColorId());
    block.SetColor(ColorId(), color);
    r->SetPropertyBlock(block);
}

void SetGameMaterialColor::SetMaterialColor(std::string_view html) {
    VOR_HOOK_AS(void(SetGameMaterialColor::*)(std::string_view), &SetGameMaterialColor::SetMaterialColor, this, html);
    engine::Color color;
    if (!engine::ColorUtility::TryParseHtmlString(html, color)) {
        log::ErrorAt("SetGameMaterialColor.SetMaterialColor", "not a colour: \"" + std::string(html) + "\"");
        return;
    }
    SetMaterialColor(color);
}

void SetGameMaterialColor::SetDefaultColor() {
    VOR_HOOK(&SetGameMaterialColor::SetDefaultColor, this);
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
        Tint(*r, Block(), oldColor);
    }
}

engine::Color SetGameMaterialColor::ParseColor24(std::string_view text, int offset) {
    VOR_HOOK(&SetGameMaterialColor::ParseColor24, text, offset);
    // A negative offset counts as 0. A leading '#' is not skipped: "#ff8000" needs offset 1, which
    // gives red 1, green 128 / 255 and blue 0.
    const std::size_t at = offset > 0 ? static_cast<std::size_t>(offset) : 0;
    return {HexPair(text, at), HexPair(text, at + 2), HexPair(text, at + 4), 1.0f};
}

// ---- RunPlayAmina ----

void RunPlayAmina::Awake() {
    VOR_HOOK(&RunPlayAmina::Awake, this);
    if (!runObj) {
        runObj = transform();
    }
}

void RunPlayAmina::SetRotaion(engine::Vector3 point) {
    VOR_HOOK(&RunPlayAmina::SetRotaion, this, point);
    if (engine::Transform* t = runObj.get()) {
        t->SetForward((point - t->position()) - t->forward());
    }
}

void RunPlayAmina::Update() {
    VOR_HOOK(&RunPlayAmina::Update, this);
    engine::Transform* t = runObj.get();
    // SetStop leaves runIndex alone, so Play resumes towards the same point. After the last point
    // runIndex equals the list size, and Play moves nothing until points are added or SetSartRun
    // begins a new list.
    if (!isRun || t == nullptr || runIndex < 0 || runIndex >= static_cast<int>(poslist.size())) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 target = poslist[static_cast<std::size_t>(runIndex)];
    const engine::Vector3 heading = target - t->localPosition();
    // At the point itself there is no direction to look in, so the rotation is kept.
    if (heading.magnitude() > 0.0f) {
        t->SetRotation(
            engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(heading), dt * moveSpeed));
    }
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), target, moveSpeed * dt));
    if ((target - t->localPosition()).magnitude() > 0.001f) {
        return;
    }
    if (++runIndex < static_cast<int>(poslist.size())) {
        return;
    }
    // The run ends before the callback, which follows when the 0.2 second tween completes. The
    // component may be gone by then, so it is reached through a Ref that is tested first; a
    // callback replaced in the meantime is the one that gets called.
    isRun = false;
    engine::Ref<RunPlayAmina> self(this);
    tween::DOLocalMove(t, target, 0.2f, [self] {
        if (self && self->m_callback) {
            self->m_callback->Call();
        }
    });
}

// ---- ScalableLine ----

void ScalableLine::Awake() {
    VOR_HOOK(&ScalableLine::Awake, this);
    m_line = GetComponent<engine::LineRenderer>();
    Apply(transform()->lossyScale().x);
}

void ScalableLine::Update() {
    VOR_HOOK(&ScalableLine::Update, this);
    const float scale = transform()->lossyScale().x;
    if (scale != m_scale) {
        Apply(scale);
    }
}

void ScalableLine::Apply(float scale) {
    VOR_HOOK(&ScalableLine::Apply, this, scale);
    m_scale = scale;
    if (engine::LineRenderer* line = m_line.get()) {
        line->startWidth = scale;
        line->endWidth = scale;
    }
}

// ---- ScaleTimeLine ----

void ScaleTimeLine::Start() {
    VOR_HOOK(&ScaleTimeLine::Start, this);
    mCurScale = transform()->localScale();
}

void ScaleTimeLine::Init() {
    VOR_HOOK(&ScaleTimeLine::Init, this);
    OnEnable();
}

void ScaleTimeLine::OnEnable() {
    VOR_HOOK(&ScaleTimeLine::OnEnable, this);
    // While mTime is 0 the scale is left alone: on the first enabling mCurScale is still zero,
    // because Start has not yet read the object's scale.
    if (mTime > 0.0f) {
        transform()->SetLocalScale(mCurScale);
    }
    mTime = 0.0f;
}

void ScaleTimeLine::Update() {
    VOR_HOOK(&ScaleTimeLine::Update, this);
    if (mTime > DelayTime) {
        const float t = (mTime - DelayTime) / ScaleTime;
        // Scales is an amount to add in this branch but the scale to reach in the other. From a
        // base of 1 with Scales 3 and a curve value of 0.5, this one gives 1 + 3 * 0.5 = 2.5, the
        // other 1 + (3 - 1) * 0.5 = 2. An axis without keys goes straight to its Scales value.
        if (ScaleAll) {
            transform()->SetLocalScale(mCurScale + Scales * ALLAsixScale.Evaluate(t));
        } else {
            const engine::Vector3 f{CurveOrOne(XAsixScale, t), CurveOrOne(YAsixScale, t), CurveOrOne(ZAsixScale, t)};
            const engine::Vector3 span = Scales - mCurScale;
            transform()->SetLocalScale(mCurScale + engine::Vector3{span.x * f.x, span.y * f.y, span.z * f.z});
        }
    }
    const float end = ScaleTime + DelayTime;
    // Without Loop the time rests at the end, so t settles at 1 and the final scale is written
    // every frame. With Loop the delay runs again, and the object keeps its last scale during it.
    if (mTime >= end) {
        mTime = Loop ? 0.0f : end;
    } else {
        mTime += engine::Time::deltaTime();
    }
}

} // namespace vor
