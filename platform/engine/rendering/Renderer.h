#pragma once
// Data-only renderers: what would be drawn is recorded, nothing is drawn. Renderers keep a
// property block (per-renderer shader values), trails their colours and points, particle
// systems their start colour.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Maths.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Sprite.h"

namespace vor::engine {

// Kept as small flat tables: rewriting a key the block already holds, clearing it and
// copying it into a block of the same keys allocate nothing.
class MaterialPropertyBlock {
public:
    void SetColor(int nameId, Color value) { Put(m_colors, nameId, value); }
    Color GetColor(int nameId) const { return Get(m_colors, nameId, Color()); }
    bool HasColor(int nameId) const { return Find(m_colors, nameId) != nullptr; }
    void SetFloat(int nameId, float value) { Put(m_floats, nameId, value); }
    float GetFloat(int nameId) const { return Get(m_floats, nameId, 0.0f); }
    bool HasFloat(int nameId) const { return Find(m_floats, nameId) != nullptr; }
    void SetVector(int nameId, Vector4 value) { Put(m_vectors, nameId, value); }
    Vector4 GetVector(int nameId) const { return Get(m_vectors, nameId, Vector4{}); }
    bool HasVector(int nameId) const { return Find(m_vectors, nameId) != nullptr; }
    void SetTexture(int nameId, Texture* value) { Put(m_textures, nameId, Ref<Texture>(value)); }
    Texture* GetTexture(int nameId) const {
        const Ref<Texture>* found = Find(m_textures, nameId);
        return found != nullptr ? found->get() : nullptr;
    }
    void Clear() {
        m_colors.clear();
        m_floats.clear();
        m_vectors.clear();
        m_textures.clear();
    }
    bool isEmpty() const { return m_colors.empty() && m_floats.empty() && m_vectors.empty() && m_textures.empty(); }

private:
    template <class T> using Table = std::vector<std::pair<int, T>>;
    template <class T> static const T* Find(const Table<T>& table, int id) {
        for (const auto& [key, value] : table) {
            if (key == id) {
                return &value;
            }
        }
        return nullptr;
    }
    template <class T> static T Get(const Table<T>& table, int id, T fallback) {
        const T* found = Find(table, id);
        return found != nullptr ? *found : fallback;
    }
    template <class T> static void Put(Table<T>& table, int id, T value) {
        if (const T* found = Find(table, id)) {
            *const_cast<T*>(found) = value;
            return;
        }
        table.emplace_back(id, value);
    }

    Table<Color> m_colors;
    Table<float> m_floats;
    Table<Vector4> m_vectors;
    Table<Ref<Texture>> m_textures;
};

// The mesh holder of an object; the mesh's points are in the object's local space. Its own
// mesh is made on first request (the filter owns it) unless a shared one was set.
class MeshFilter : public Component {
public:
    Mesh* mesh();
    Mesh* sharedMesh() const { return m_shared.get(); }
    void SetSharedMesh(Mesh* mesh) { m_shared = mesh; }

private:
    Ref<Mesh> m_shared;
    std::unique_ptr<Mesh> m_own;
};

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
    bool receiveShadows = true;
    int lightmapIndex = -1; // none
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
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
    float startWidth = 1.0f;
    float endWidth = 1.0f;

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

    // Like the engine's: a copy, written back through SetColorGradient.
    Gradient colorGradient() const { return m_gradient; }
    void SetColorGradient(const Gradient& gradient) { m_gradient = gradient; }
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
    Gradient m_gradient;
    std::vector<Vector3> m_points;
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Color startColor = Color::white();
        float startSize = 1.0f;
    };

    struct MainModule {
        Color startColor = Color::white();
        float duration = 5.0f;
        bool loop = true;
        float startSize = 1.0f; // a constant start size
    };

    struct EmissionModule {
        bool enabled = true; // off: the system makes no particles (effects leave it out of their time)
    };

    ParticleSystem() = default;
    float playbackSpeed = 1.0f;
    MainModule& main() { return m_main; }
    const MainModule& main() const { return m_main; }
    EmissionModule& emission() { return m_emission; }
    const EmissionModule& emission() const { return m_emission; }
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
    // The live particles become the first `size` of `source` (kept storage, so a steady count
    // allocates nothing).
    void SetParticles(const Particle* source, int size) {
        m_particles.assign(source, source + (size > 0 ? size : 0));
    }
    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

private:
    std::vector<Particle> m_particles;
    MainModule m_main;
    EmissionModule m_emission;
    bool m_playing = false;
    bool m_paused = false;
};

} // namespace vor::engine
