#pragma once
// The space-scene effects package, headless: a ring mesh around its object, a spinner and a
// lightning beam. They keep their settings and record what would be drawn.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::spacefx {

// The package's render queues.
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

// A flat ring on its object's x-z plane, built from `segmentCount` segments, each cut
// `segmentDetail` times along its arc.
class Ring : public engine::MonoBehaviour {
public:
    float innerRadius = 1.0f;
    float outerRadius = 2.0f;
    int segmentCount = 8;
    int segmentDetail = 10;
    int renderQueue = kTransparentQueue;

    // Rebuilds the mesh from the settings now; headless it records the build.
    void UpdateMesh();
    int meshBuilds() const { return m_builds; }
    // The vertex count of the last build: two per cut, one cut more than the detail per segment.
    int vertexCount() const { return m_vertices; }

private:
    int m_builds = 0;
    int m_vertices = 0;
};

// Turns its object every frame by `DegreesPerSecond` × frame time about its own axes.
class Spinner : public engine::MonoBehaviour {
public:
    engine::Vector3 DegreesPerSecond{0.0f, 0.0f, 0.0f};

protected:
    void Update() override;
};

// A lightning beam, as data: the longest beam it draws.
class LightningBeam : public engine::Behaviour {
public:
    float maxLength = 0.0f;
};

} // namespace vor::spacefx
