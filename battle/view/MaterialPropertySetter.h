/*
 * Holds the configuration as four typed lists, one per kind of shader value, whose entries share a
 * name, an id and the moments they are due. The component supplies the moment and the block, and
 * each entry knows how to write itself. Fill the lists before the object wakes, since ids are
 * resolved only then.
 */
#pragma once
// Applies a configured list of shader values to the renderer on its object at chosen moments
// (waking, switching on, every frame), through the renderer's property block. Masked colours
// and vectors keep the shared material's channels that the mask leaves out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class MaterialPropertySetter : public engine::MonoBehaviour {
public:
    // Bit sets, held in 32-bit integers.
    struct UpdateType {
        // Values combine by OR, so 5 means on enabling and every frame; All is 1 + 2 + 4.
        enum : std::int32_t { Never = 0, Enable = 1, Wake = 2, EveryFrame = 4, All = 7 };
    };
    struct ColorMask {
        enum : std::int32_t { None = 0, R = 1, G = 2, B = 4, A = 8, RGB = 7, RGBA = 15 };
    };
    struct VectorMask {
        enum : std::int32_t { None = 0, X = 1, Y = 2, Z = 4, W = 8, XYZ = 7, XYZW = 15 };
    };

    class PropertyBase {
    public:
        virtual ~PropertyBase() = default;
        std::string name;
        int id = 0;
        // Consulted only when is_use_each_update_type is set.
        std::int32_t update_type = UpdateType::Enable;
        // The material may be null; it serves as a source of base values and is not written to.
        virtual void Apply(engine::MaterialPropertyBlock& block, const engine::Material* material) const = 0;
    };
    class TexProperty : public PropertyBase {
    public:
        engine::Ref<engine::Texture> value;
        void Apply(engine::MaterialPropertyBlock& block, const engine::Material* material) const override;
    };
    class ColorProperty : public PropertyBase {
    public:
        engine::Color value{};
        // The default mask covers all four channels, so the material is not read.
        std::int32_t mask = ColorMask::RGBA;
        void Apply(engine::MaterialPropertyBlock& block, const engine::Material* material) const override;

    private:
        engine::Color Combine(engine::Color base) const;
    };
    class FloatProperty : public PropertyBase {
    public:
        float value = 0.0f;
        void Apply(engine::MaterialPropertyBlock& block, const engine::Material* material) const override;
    };
    class VectorProperty : public PropertyBase {
    public:
        engine::Vector4 value{};
        std::int32_t mask = VectorMask::XYZW;
        void Apply(engine::MaterialPropertyBlock& block, const engine::Material* material) const override;

    private:
        engine::Vector4 Combine(engine::Vector4 base) const;
    };
    struct SavedProperties {
        std::vector<TexProperty> tex_envs;
        std::vector<ColorProperty> colors;
        std::vector<FloatProperty> floats;
        std::vector<VectorProperty> vectors;
    };

    // One scratch block for all instances, created on first use and refilled on each apply; it
    // carries nothing over between calls.
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;

    bool is_use_each_update_type = false;
    // Used while is_use_each_update_type is false; with both defaults, the whole set is written on
    // enabling and at no other moment.
    std::int32_t uniform_update_type = UpdateType::Enable;
    std::optional<SavedProperties> saved_propertyies;
    engine::Ref<engine::Renderer> target_renderer;
    // Taken from the renderer once, on waking, and used as the base for masked channels from then
    // on.
    engine::Ref<engine::Material> target_material;

    void ApplyAllProperty(std::int32_t update_type);
    // Drops every override the renderer holds.
    void ClearSetter();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace vor
