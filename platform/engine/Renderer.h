#pragma once
// Data-only renderers: what would be drawn is recorded, nothing is drawn. Renderers keep a
// property block (per-renderer shader values), trails their colours and points, particle
// systems their start colour.

#include <map>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Material.h"
#include "platform/engine/Maths.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Sprite.h"

namespace vor::engine {

class MaterialPropertyBlock {
public:
    void SetColor(int nameId, Color value) { m_colors[nameId] = value; }
    Color GetColor(int nameId) const;
    bool HasColor(int nameId) const { return m_colors.count(nameId) != 0; }
    void SetFloat(int nameId, float value) { m_floats[nameId] = value; }
    float GetFloat(int nameId) const;
    bool HasFloat(int nameId) const { return m_floats.count(nameId) != 0; }
    void SetVector(int nameId, Vector4 value) { m_vectors[nameId] = value; }
    Vector4 GetVector(int nameId) const;
    bool HasVector(int nameId) const { return m_vectors.count(nameId) != 0; }
    void Clear() {
        m_colors.clear();
        m_floats.clear();
        m_vectors.clear();
    }
    bool isEmpty() const { return m_colors.empty() && m_floats.empty() && m_vectors.empty(); }

private:
    std::map<int, Color> m_colors;
    std::map<int, float> m_floats;
    std::map<int, Vector4> m_vectors;
};

// The mesh of an object; its points are in the object's local space.
class MeshFilter : public Component {};

// What behaviours on a renderer's object hear about its drawing. Headless, whoever decides
// visibility (a culling pass, a test) calls Renderer::SetVisible, and a camera about to draw
// the renderer calls Renderer::WillRender. Visibility reaches disabled behaviours too (so one
// can switch itself back on); the draw only enabled ones.
class IRenderListener {
public:
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnWillRenderObject() {}

protected:
    ~IRenderListener() = default;
};

class Renderer : public Component {
public:
    Renderer() = default;
    bool isVisible() const { return m_visible; }
    void SetVisible(bool value);
    void WillRender();
    bool enabled = true;
    // Drawing order among renderers of the same sorting layer, and the layer's name.
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // Copies the renderer's block into `properties` (an empty block when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& properties) const { properties = m_block; }
    void SetPropertyBlock(const MaterialPropertyBlock& properties) {
        m_block = properties;
        ++m_propertyBlockWrites;
    }
    bool HasPropertyBlock() const { return !m_block.isEmpty(); }
    // Recorded: how often a block was applied.
    int propertyBlockWrites() const { return m_propertyBlockWrites; }

    // The shared material, and the renderer's own copy of it: made from the shared one on
    // first use (the renderer owns it), nullptr when there is neither.
    Material* sharedMaterial() const { return m_sharedMaterial.get(); }
    void SetSharedMaterial(Material* material) {
        m_sharedMaterial = material;
        m_material.reset();
    }
    Material* material();
    void SetMaterial(Material* material) { m_material = material; }
    std::vector<Material*> sharedMaterials() const { return Resolve(m_sharedMaterials); }
    void SetSharedMaterials(const std::vector<Material*>& materials) { m_sharedMaterials = Refs(materials); }
    std::vector<Material*> materials() const { return Resolve(m_materials); }
    void SetMaterials(const std::vector<Material*>& materials) { m_materials = Refs(materials); }

private:
    static std::vector<Material*> Resolve(const std::vector<Ref<Material>>& refs);
    static std::vector<Ref<Material>> Refs(const std::vector<Material*>& materials);

    MaterialPropertyBlock m_block;
    int m_propertyBlockWrites = 0;
    bool m_visible = true;
    Ref<Material> m_sharedMaterial;
    Ref<Material> m_material;
    std::vector<Ref<Material>> m_sharedMaterials;
    std::vector<Ref<Material>> m_materials;
    std::vector<std::unique_ptr<Material>> m_copies; // own copies made from shared materials
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    Sprite* sprite() const { return m_sprite.get(); }
    void SetSprite(Sprite* sprite) { m_sprite = sprite; }
    Color color = Color::white();

private:
    Ref<Sprite> m_sprite;
};

// A text drawn in the world with a font.
class TextMesh : public Component {
public:
    TextMesh() = default;
    std::string text;
    Font* font() const { return m_font.get(); }
    void SetFont(Font* font) { m_font = font; }

private:
    Ref<Font> m_font;
};

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float time = 5.0f;

    // Like the engine's: a copy, written back through SetColorGradient.
    Gradient colorGradient() const { return m_gradient; }
    void SetColorGradient(const Gradient& gradient) { m_gradient = gradient; }
    int positionCount() const { return static_cast<int>(m_points.size()); }
    void AddPosition(Vector3 position) { m_points.push_back(position); }
    // Drops the trail's points.
    void Clear() {
        m_points.clear();
        ++m_clears;
    }
    int clearCount() const { return m_clears; }

private:
    Gradient m_gradient;
    std::vector<Vector3> m_points;
    int m_clears = 0;
};

// A line through points; its width runs from the start to the end.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(m_points.size()); }
    // New points are at the origin; fewer drops the last ones.
    void SetPositionCount(int count) { m_points.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && index < positionCount()) {
            m_points[static_cast<std::size_t>(index)] = position;
        }
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? m_points[static_cast<std::size_t>(index)] : Vector3{};
    }
    void SetPositions(std::span<const Vector3> positions) { m_points.assign(positions.begin(), positions.end()); }

private:
    std::vector<Vector3> m_points;
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        Color startColor = Color::white();
        float duration = 5.0f;
        bool loop = true;
        float startSize = 1.0f; // a constant start size
    };

    ParticleSystem() = default;
    MainModule& main() { return m_main; }
    const MainModule& main() const { return m_main; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    void Play() {
        m_playing = true;
        m_paused = false;
    }
    // Keeps the particles where they are; Play goes on from there.
    void Pause() {
        m_paused = m_playing || m_paused;
        m_playing = false;
    }
    void Stop() {
        m_playing = false;
        m_paused = false;
    }

private:
    MainModule m_main;
    bool m_playing = false;
    bool m_paused = false;
};

} // namespace vor::engine
