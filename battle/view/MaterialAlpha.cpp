/*
 * Fades all renderers under an object through one Alpha value. Awake scans the children once and
 * records for each renderer its original alphas, as a start and count into one flat list, together
 * with the setter that suits its type. Update runs those setters whenever Alpha differs from the
 * value last applied.
 */
#include "battle/view/MaterialAlpha.h"

#include "core/pools/ListPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor {

// One block serves all instances. The first Awake creates it, and SetRendererColor dereferences it
// without a test, so no setter may run before that. It is cleared before each use, so nothing
// carries over between renderers.
std::unique_ptr<engine::MaterialPropertyBlock> MaterialAlpha::s_MaterialPropertyBlock;

namespace {

// With scaling, an original alpha of 0.8 and an alpha of 0.5 give 0.4, which keeps the differences
// between colours. Without it the result is 0.5 for all and origin is not read.
float Target(const std::vector<float>& origin, std::int32_t index, float alpha, bool scaling) {
    return scaling ? origin[static_cast<std::size_t>(index)] * alpha : alpha;
}

// The stored keys get their target alphas and go back onto the gradient.
void FadeKeys(MaterialAlpha::RendererData& data, const std::vector<float>& origin, float alpha, bool scaling) {
    const std::size_t n = std::min(data.alpha_keys.size(), static_cast<std::size_t>(data.count));
    for (std::size_t i = 0; i < n; ++i) {
        data.alpha_keys[i].alpha = Target(origin, data.start + static_cast<std::int32_t>(i), alpha, scaling);
    }
    data.renderer_gradient.alphaKeys = data.alpha_keys; // same size: no allocation
}

// Off at zero alpha, back on above it.
void SwitchByAlpha(engine::Renderer& r, float alpha) {
    // A negative alpha also switches the renderer off. Above the threshold it is switched on even
    // if something else had disabled it.
    if (alpha < engine::Mathf::Epsilon) {
        r.enabled = false;
    } else if (!r.enabled) {
        r.enabled = true;
    }
}

} // namespace

void MaterialAlpha::SetRendererColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                     float alpha, bool scaling) {
    VOR_HOOK(&MaterialAlpha::SetRendererColor, data, ids, origin, alpha, scaling);
    engine::Renderer* r = data.renderer.get();
    if (r == nullptr) {
        return;
    }
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    block.Clear();
    // The renderer's present block is read first so that properties set by others survive when the
    // block is written back.
    r->GetPropertyBlock(block);
    for (std::int32_t i = 0; i < data.count && static_cast<std::size_t>(i) < ids.size(); ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        engine::Color c = block.GetColor(id); // black where the block has none yet
        c.a = Target(origin, data.start + i, alpha, scaling);
        block.SetColor(id, c);
    }
    r->SetPropertyBlock(block);
}

// The four setters share one signature so that data.set can point to any of them. A particle
// system has a single recorded alpha, so only the entry at data.start is used.
void MaterialAlpha::SetParticleColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                     float alpha, bool scaling) {
    VOR_HOOK(&MaterialAlpha::SetParticleColor, data, ids, origin, alpha, scaling);
    engine::Renderer* r = data.renderer.get();
    engine::ParticleSystem* ps = r != nullptr ? r->GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps != nullptr) {
        ps->main().startColor.a = Target(origin, data.start, alpha, scaling);
    }
}

void MaterialAlpha::SetTrailColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                  float alpha, bool scaling) {
    VOR_HOOK(&MaterialAlpha::SetTrailColor, data, ids, origin, alpha, scaling);
    auto* trail = dynamic_cast<engine::TrailRenderer*>(data.renderer.get());
    if (trail == nullptr) {
        return;
    }
    FadeKeys(data, origin, alpha, scaling);
    trail->SetColorGradient(data.renderer_gradient);
    // Clearing removes the points already laid, so a trail that fades back in starts afresh
    // instead of showing its old path.
    if (alpha < engine::Mathf::Epsilon) {
        trail->Clear();
    }
    SwitchByAlpha(*trail, alpha);
}

void MaterialAlpha::SetLineColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                 float alpha, bool scaling) {
    VOR_HOOK(&MaterialAlpha::SetLineColor, data, ids, origin, alpha, scaling);
    auto* line = dynamic_cast<engine::LineRenderer*>(data.renderer.get());
    if (line == nullptr) {
        return;
    }
    FadeKeys(data, origin, alpha, scaling);
    line->SetColorGradient(data.renderer_gradient);
    SwitchByAlpha(*line, alpha);
}

void MaterialAlpha::Awake() {
    VOR_HOOK(&MaterialAlpha::Awake, this);
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    // The false argument leaves out inactive children. The list is built only here, so renderers
    // activated or added later are not faded.
    auto renderers = Utils::ListPool<engine::Renderer*>::Get();
    *renderers = GetComponentsInChildren<engine::Renderer>(false);
    mCachedColorNames.clear();
    for (const std::string& name : ColorNames) {
        mCachedColorNames.push_back(engine::Shader::PropertyToID(name));
    }
    renderer_data_list.clear();
    auto alphas = Utils::ListPool<float>::Get();
    for (engine::Renderer* r : *renderers) {
        RendererData data;
        data.renderer = r;
        // Taken before this renderer adds its alphas. If a mesh with two colour names comes first,
        // it gets start 0 and count 2, and a trail with three keys after it gets start 2 and count
        // 3. The branches that skip a renderer add nothing, so the positions stay aligned.
        data.start = static_cast<std::int32_t>(alphas->size());
        // The special types are tested before the material branch, since they can have a material
        // too and would otherwise be treated as plain renderers.
        if (auto* trail = dynamic_cast<engine::TrailRenderer*>(r)) {
            data.renderer_gradient = trail->colorGradient();
            data.set = &SetTrailColor;
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
            data.renderer_gradient = line->colorGradient();
            data.set = &SetLineColor;
        } else if (dynamic_cast<engine::ParticleSystemRenderer*>(r) != nullptr) {
            const auto* ps = r->GetComponent<engine::ParticleSystem>();
            if (ps == nullptr) {
                continue;
            }
            alphas->push_back(ps->main().startColor.a);
            data.count = 1;
            data.set = &SetParticleColor;
        } else if (const engine::Material* m = r->sharedMaterial()) {
            for (const std::string& name : ColorNames) {
                // A colour the material lacks still takes a slot, so that start + i keeps matching
                // the i-th property id.
                alphas->push_back(m->HasProperty(name) ? m->GetColor(name).a : -1.0f);
            }
            data.count = static_cast<std::int32_t>(ColorNames.size());
            data.set = &SetRendererColor;
        } else {
            continue;
        }
        if (data.set == &SetTrailColor || data.set == &SetLineColor) {
            data.alpha_keys = data.renderer_gradient.alphaKeys;
            for (const auto& key : data.alpha_keys) {
                alphas->push_back(key.alpha);
            }
            data.count = static_cast<std::int32_t>(data.alpha_keys.size());
        }
        renderer_data_list.push_back(std::move(data));
    }
    // Copied out before the pooled list is released, because its contents may not be used after
    // that.
    origin_alpha.assign(alphas->begin(), alphas->end());
    Utils::ListPool<float>::Release(std::move(alphas));
    Utils::ListPool<engine::Renderer*>::Release(std::move(renderers));
}

void MaterialAlpha::Update() {
    VOR_HOOK(&MaterialAlpha::Update, this);
    if (renderer_data_list.empty() || Alpha == mLastAlpha || origin_alpha.empty()) {
        return;
    }
    for (RendererData& data : renderer_data_list) {
        data.Set(mCachedColorNames, origin_alpha, Alpha, IsScaling);
    }
    mLastAlpha = Alpha;
}

} // namespace vor
