#include "core/util/GUtility.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

bool GUtility::IsBit(int32_t state, int32_t flag) {
    VOR_HOOK(&GUtility::IsBit, state, flag);
    return (state & flag) != 0;
}

void GUtility::SetBit(int32_t& state, int32_t flag, bool value) {
    VOR_HOOK_AS(void (*)(int32_t&, int32_t, bool), &GUtility::SetBit, state, flag, value);
    if (value) {
        state |= flag;
    } else {
        state &= ~flag;
    }
}

void GUtility::SetBit(int32_t& state, int32_t flag) {
    VOR_HOOK_AS(void (*)(int32_t&, int32_t), &GUtility::SetBit, state, flag);
    state |= flag;
}

void GUtility::ClearBit(int32_t& state, int32_t flag) {
    VOR_HOOK(&GUtility::ClearBit, state, flag);
    state &= ~flag;
}

int64_t GUtility::CurrentTimeMillis() {
    VOR_HOOK(&GUtility::CurrentTimeMillis);
    return static_cast<int64_t>(engine::Time::timeAsDouble() * 1000.0);
}

std::string GUtility::GetUnitStr(int64_t x) {
    VOR_HOOK(&GUtility::GetUnitStr, x);
    if (x < 0) {
        x = 0;
    }
    // Single precision on purpose: the unit steps follow the float quotient.
    float f = static_cast<float>(x) / 1024.0f;
    int exp = 0;
    while (f > 1.0f) {
        x = static_cast<int64_t>(f);
        ++exp;
        f = static_cast<float>(x) / 1024.0f;
    }
    static constexpr const char* units[] = {"B", "K", "M", "G", "T", "P", "E", "Z", "Y"};
    const char* unit = exp >= 0 && exp < 9 ? units[exp] : "B";
    return std::to_string(x) + unit;
}

void GUtility::SetRenderColor(engine::Renderer* renderer, int nameId, engine::Color color) {
    VOR_HOOK(&GUtility::SetRenderColor, renderer, nameId, color);
    if (renderer == nullptr) {
        return;
    }
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(renderer)) {
        trail->startColor = color;
        trail->endColor = color;
        engine::Gradient gradient = trail->colorGradient();
        for (auto& key : gradient.colorKeys) {
            key.color = color;
        }
        trail->SetColorGradient(gradient);
        trail->Clear();
        return;
    }
    if (dynamic_cast<engine::ParticleSystemRenderer*>(renderer) != nullptr) {
        auto* particles = renderer->GetComponent<engine::ParticleSystem>();
        VOR_FAIL_NULL(particles);
        particles->main().startColor = color;
        return;
    }
    // One block for every call, emptied after use.
    static engine::MaterialPropertyBlock s_block;
    renderer->GetPropertyBlock(s_block);
    s_block.SetColor(nameId, color);
    renderer->SetPropertyBlock(s_block);
    s_block.Clear();
}

} // namespace vor
