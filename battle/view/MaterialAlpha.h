#pragma once
// Fades every renderer below its object by one alpha: mesh renderers through their property
// blocks, trails and lines through their gradients, particle systems through their start
// colour. Gathered once when the object wakes; writes only when Alpha changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class MaterialAlpha : public engine::MonoBehaviour {
public:
    class RendererData {
    public:
        using Setter = void (*)(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                float alpha, bool scaling);

        engine::Ref<engine::Renderer> renderer;
        std::int32_t start = 0;
        std::int32_t count = 0;
        engine::Gradient renderer_gradient; // trails and lines only
        std::vector<engine::GradientAlphaKey> alpha_keys;
        Setter set = nullptr;

        void Set(const std::vector<int>& ids, const std::vector<float>& origin_alpha, float alpha, bool scaling) {
            set(*this, ids, origin_alpha, alpha, scaling);
        }
    };

    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;

    std::vector<std::string> ColorNames{"_Color"};
    float Alpha = 1.0f;
    bool IsScaling = false;

    float mLastAlpha = 1.0f;
    std::vector<int> mCachedColorNames;
    std::vector<float> origin_alpha;
    std::vector<RendererData> renderer_data_list;

    static void SetRendererColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                 float alpha, bool scaling);
    static void SetParticleColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                                 float alpha, bool scaling);
    static void SetTrailColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                              float alpha, bool scaling);
    static void SetLineColor(RendererData& data, const std::vector<int>& ids, const std::vector<float>& origin,
                             float alpha, bool scaling);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace vor
